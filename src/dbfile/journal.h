#pragma once
// The undo journal of a delete, NAME.JNL beside NAME.IND and NAME.BDD (the file
// picker lists only "*.IND", so the user never sees it). It holds the data file's
// blocks that moving the records down overwrites, as they were, and the record
// count they belong to; it is written as NAME.JNT and takes its name once whole
// and on the device, before the first of them is written, and it is removed once
// the lowered count is. Opening the database again after a crash puts those
// blocks back when the count was not lowered; a journal that cannot be used is
// kept aside and told, never guessed at.
//
// Layout, in slots of BLOCK_RECORDS records (32,480 bytes): slot 1 begins with the
// header: "ZKJNL003", the deleted record, the count, the length of the packed
// records (little-endian, 8 bytes each); the database it belongs to: its name (8
// bytes, blank-filled), a 64-bit sum of its definition file with the count's four
// bytes as zeros, and one of record `count` of the data file, which the move never
// writes (so a copy from another database cannot match); and a 64-bit sum of the
// packed records and all of the header before it. From slot 2 on: the records of the data file's blocks from the
// deleted record's to that of record count - 1, from each block's first record up
// to count - 1 (the last record itself is never written), packed: each 40-byte
// field as one byte, its length without its trailing blanks (bit 7: trailing zero
// bytes instead), and then the bytes of that length. Fields are mostly blank, so
// the journal is a fraction of the records it keeps.
//
// A delete that writes the data file anew (anew.h) keeps a journal of another
// kind under the same name: "ZKJNR001", the deleted record, the count, a 64-bit
// sum of record k of the new data file, the database as above, and the sum of all
// of the header before it; 64 bytes, nothing more. It takes its name once the new
// data file, NAME.$$D, is whole and on the device, and says that NAME.$$D (or,
// once it has taken the data file's name, the data file) holds the records after
// the delete: the delete is then finished, never undone. NAME.$$D without such a
// journal beside it is a leftover that is never relied on.
#include <cstdint>
#include <string>
#include <vector>

class DosFiles;

namespace dbfile {

std::string journal_name(const std::string& base);
// The journal while it is written, before it is whole and takes the journal's
// name: a leftover of it was never relied on (nothing moves before the rename).
std::string temp_journal_name(const std::string& base);
// The blocks that deleting record k of count overwrites, on the device with their
// folder entry: written as NAME.JNT and renamed NAME.JNL once whole. Raises as any
// file operation does; then nothing has been moved.
void write_journal(DosFiles& f, const std::string& base, long k, long count);
// The journal gone, and so on the device: a finished delete is never undone.
void drop_journal(DosFiles& f, const std::string& base);

// NAME.$$D: the data file of a delete written anew, before it takes the old one's place.
std::string new_data_name(const std::string& base);
// The journal of a delete written anew: deleting record k of count made NAME.$$D,
// which is whole and on the device. Written as NAME.JNT and renamed NAME.JNL.
void write_anew_journal(DosFiles& f, const std::string& base, long k, long count);
// What is left of a delete written anew once its journal stands: NAME.$$D in
// the data file's place (when it is not there yet), the count lowered to count - 1,
// the journal removed, each on the device before the next.
void finish_anew(DosFiles& f, const std::string& base, long count);
// About how many bytes the undo journal of deleting record k of count would take,
// from a few of the blocks it would keep (data: the data file, opened with slots
// of BLOCK_RECORDS records).
uint64_t journal_estimate(DosFiles& f, int data, long k, long count);

// What a journal found beside a database says.
enum class JournalState {
    NONE,          // no journal
    NOT_STARTED,   // NAME.JNT: a journal cut short before any record moved
    UNDO,          // whole, this database's, the count not lowered: undo the delete
    FINISHED,      // whole, this database's, the count lowered: the delete finished
    UNUSABLE,      // damaged, no plain file, or another database's
    FINISH,        // of a delete written anew, whole, this database's, the count not lowered: finish it
};
struct JournalFound {
    JournalState state = JournalState::NONE;
    std::string set_aside;           // where an unusable NAME.JNL was kept now
    std::vector<std::string> kept;   // every journal of the name kept aside (NAME.J01 ..)
};
// Looks at the journal of the database indfile. An unusable one is never guessed
// at: it is kept aside, renamed NAME.J01 (the first of J01 .. J99 that is free),
// and stays until the user removes it, which accepts the data as it is (one
// record may be there twice). With apply, a whole one is used: the delete undone
// or finished, the journal removed, and a NAME.JNT removed, and so is a NAME.$$D
// that no whole journal relies on; else they stay.
JournalFound look_at_journal(DosFiles& f, const std::string& indfile, bool apply);
// Run when a database is chosen, before anything else reads it: look_at_journal
// with apply. Returns the journals kept aside, this time or before: while there is
// one, the user is told that a delete may be half done.
std::vector<std::string> recover(DosFiles& f, const std::string& indfile);

}  // namespace dbfile
