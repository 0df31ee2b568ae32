#pragma once
// The two files of a database: NAME.IND (128-byte slots: password, field count,
// record count, an empty text, the field names) and NAME.BDD (560-byte records of
// fourteen 40-character fields). Numbers are little-endian IEEE singles; texts are
// a 16-bit little-endian length and the characters.
//
// This is the byte layer: it works on the platform's files alone and hands back
// plain values; the database operations copy them into the program state
// (LOADDEFINITION, database/chosen.h). Every value on disk is written here or in
// records.h, journal.h and anew.h. Crash safety: a record is on the device before the count
// that covers it (write_count last); a definition is replaced whole or not at all
// (write_definition); a delete is undone or finished at the next choice of the
// database (read_password runs the journal's recovery first).
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/error_codes.h"

class DosFiles;

namespace dbfile {

constexpr int DEFSLOT = 128;
constexpr int RECSLOT = 560;
constexpr int FIELDLEN = 40;
constexpr int MAXFIELDS = 14;
constexpr int MAXTEXT = DEFSLOT - 2;
// The error raised for a definition file whose contents make no sense.
constexpr int DAMAGED = err::FILE_ACCESS;
inline const std::string NOKEY = "NO_HAY";
// The largest record count: a single counts one by one up to 2^24, no further.
constexpr float MAXRECORDS = 16777216.0f;

// The four bytes of a single as the files hold it.
std::string number_bytes(float v);
float number_value(std::string_view four);
// The bytes of a text slot; error 50 when it does not fit a definition slot.
std::string text_bytes(const std::string& t);

// The values of a definition file (error 53 when it does not exist), its slots
// 1 .. 4 + MAXFIELDS read at once. A value that lies outside the file, or a text
// longer than its slot, is a damaged file (DAMAGED).
class DefinitionBytes {
public:
    static constexpr int SPAN = (4 + MAXFIELDS) * DEFSLOT;
    DefinitionBytes(DosFiles& f, const std::string& indfile);
    // The same from the bytes of the file's start, read by the caller.
    explicit DefinitionBytes(std::string bytes);
    float number(long slot) const;
    std::string text(long slot) const;

private:
    void inside(long slot, long nbytes) const;
    std::string_view at(long slot, long nbytes) const;
    std::string bytes_;
    long held_;   // how many of them the file holds
};
// Values written to an open definition file (opened with slots of DEFSLOT).
void put_number(DosFiles& f, int fno, long slot, float v);
void put_text(DosFiles& f, int fno, long slot, const std::string& t);

// A record from the texts of fields 1..14 (cut or blank-filled to 40 each).
std::string make_record(const std::string* fields, int count);
// Field k (1..14) of a record, 40 bytes with its trailing blanks.
inline std::string_view field_view(std::string_view record, int k) {
    return record.substr(static_cast<size_t>(k - 1) * FIELDLEN, FIELDLEN);
}

// What a definition file holds besides its password.
struct Definition {
    int fields = 0;                  // slot 2: 1 .. MAXFIELDS
    float records = 0;               // slot 3: 0 .. MAXRECORDS, whole
    std::vector<std::string> names;  // slots 4 ..: names[0] the empty text, names[k] field k
};
// Reads the definition file indfile (error 53 when it does not exist). A count
// above the whole records of the data file bddfile is a damaged file. Changes
// nothing on disk.
Definition read_definition(DosFiles& f, const std::string& indfile, const std::string& bddfile);
// A definition file as it stands, for a check that changes and repairs nothing:
// each value nullopt when it lies outside the file or does not fit its slot. The
// names are read when the field count is a whole number from 1 to MAXFIELDS.
struct StoredDefinition {
    std::optional<std::string> key;                 // slot 1
    std::optional<float> fields, records;           // slots 2 and 3
    std::optional<std::string> empty;               // slot 4
    std::vector<std::optional<std::string>> names;  // slots 5 ..: fields 1 ..
};
// Error 53 when indfile does not exist; other errors of the disk as they come.
StoredDefinition read_stored_definition(DosFiles& f, const std::string& indfile);
// The same for a listing: read at once under a reader's lock where it can be had,
// in a few calls of the disk (DosFiles::peek); nullopt when there is no such file.
std::optional<StoredDefinition> peek_stored_definition(DosFiles& f, const std::string& indfile);
// The whole records the data file holds; nullopt when it does not exist, DAMAGED
// when something of that name is there but no plain file that opens.
std::optional<long> data_records(DosFiles& f, const std::string& bddfile);
// The same in one look at the folder, for a listing.
std::optional<long> peek_data_records(DosFiles& f, const std::string& bddfile);
// The lock that covers a database name while the database is made: NAME.$$$,
// claimed (DosFiles::claim) before any file of the new database exists, so that
// two programs never make one name at once. False when another program is making
// it now. When it ends, what is still under the temporary names (NAME.$$$,
// NAME.$$B: a creation that failed, or a leftover of one that was killed) goes,
// and with it the lock; a definition put in place from NAME.$$$ keeps it as the
// lock of the new NAME.IND only for a program that locks that name again now (a
// chosen database), else it goes too. A name this program has claimed already
// stays claimed.
class NewName {
public:
    NewName(DosFiles& f, const std::string& base);
    ~NewName();
    NewName(const NewName&) = delete;
    NewName& operator=(const NewName&) = delete;
    explicit operator bool() const { return claimed_; }

private:
    DosFiles& f_;
    std::string base_;
    bool claimed_ = false, before_ = false;
};
// A new definition: slot 1 the password, 2 the field count, 3 a count of 0,
// then names[0] (the empty text) and the field names, written
// over a copy of any old file (whose bytes behind the new last name stay) under
// the name NAME.$$$, which then takes the old file's place in one step: a crash
// leaves the old definition, password included, or the new one. The name is
// claimed for it (NewName; raises 70 when another program is making it). A
// leftover NAME.$$$ is never read. With a password the definition is readable by
// its owner alone (0600), and so is a data file already there. A delete of the
// old database that a crash cut short is undone or finished first (journal.h), so
// no journal of the old database outlives it.
void write_definition(DosFiles& f, const std::string& file, const std::string& key,
                      const std::vector<std::string>& names);
// A whole new database without password: its records (next gives them one by one,
// 560 bytes each, false at the end) into NAME.$$B and the definition that counts
// them into NAME.$$$, both on the device; then the data file, and last the
// definition, put in place. A crash at any instant leaves no NAME.IND (so no
// database) or the whole one. The caller holds the name (NewName) and has seen
// that there is no NAME.IND. Returns the count.
long write_database(DosFiles& f, const std::string& base, const std::vector<std::string>& names,
                    const std::function<bool(std::string&)>& next);
// NAME.$$$, the new definition of NAME before it takes the old one's place, and
// NAME.$$B, the data file of a database made whole.
std::string temp_name(const std::string& base);
std::string temp_data_name(const std::string& base);
// Slot 1 of a definition file: the password or "NO_HAY". Every way into a
// database passes here first, so a delete that a crash cut short is undone here;
// kept, when given, gets the journals of the database kept aside (journal.h),
// which the user is to be told of.
std::string read_password(DosFiles& f, const std::string& indfile, std::vector<std::string>* kept = nullptr);
// A data file opened (made when missing) with slots of reclen. One made now may
// be read by whoever may read its definition and no one else: with a password,
// its owner alone (write_definition makes such a definition 0600).
int open_data(DosFiles& f, const std::string& bddfile, int reclen);
// The record count into slot 3 of indfile, on the device before it returns.
void write_count(DosFiles& f, const std::string& indfile, float count);

// Whether v is a whole number (no fraction, finite).
bool whole(double v);

// The text without its trailing blanks (or other fill); without its leading ones.
inline std::string_view rtrim_view(std::string_view s, char fill = ' ') {
    size_t n = s.size();
    const uint64_t fills = 0x0101010101010101ull * static_cast<unsigned char>(fill);
    for (uint64_t w; n >= 8; n -= 8) {   // eight at a time: most fields end in blanks
        std::memcpy(&w, s.data() + n - 8, 8);
        if (w != fills) break;
    }
    while (n > 0 && s[n - 1] == fill) --n;
    return s.substr(0, n);
}
std::string_view ltrim_view(std::string_view s);

}  // namespace dbfile
