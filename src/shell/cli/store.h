#pragma once
// The command line's one way into the database files. Every call into the database
// code is made here; the rest of the command line sees CP437 texts, counts and
// whole 560-byte records, and the error numbers of the file layer (BasicError).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os_calls.h"

class DosFiles;

namespace cli {

constexpr int FIELDLEN = 40;          // characters of a field
constexpr int MAXFIELDS = 14;
constexpr int NAMELEN = 12;           // characters of a field name
constexpr long MAXRECORDS = 16777216; // what the record count can count

struct Definition {
    std::string key;                  // the password, or "NO_HAY"
    std::vector<std::string> names;   // the field names
    long records = 0;
    std::vector<std::string> kept;    // journals of a delete kept aside (NAME.J01 ..)
    bool has_key() const;
};

class Store {
public:
    // calls: the system calls of its files (a test's layer, or the real ones).
    explicit Store(const std::string& dir = ".", os::Calls calls = {});
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    DosFiles& files();

    // A database name as the folder takes it (in capitals), nullopt when it is none.
    static std::optional<std::string> base_name(std::string_view cp437);
    static std::string ind(const std::string& base) { return base + ".IND"; }
    static std::string bdd(const std::string& base) { return base + ".BDD"; }
    static std::string journal(const std::string& base);
    static std::string temporary(const std::string& base);

    // The databases of the folder (the base names of "*.IND"), sorted.
    std::vector<std::string> bases();
    bool exists(const std::string& file);
    void remove(const std::string& file);

    // Takes the lock that a chosen database holds, for as long as this store lives;
    // false when another program has the database. Shared: the lock of a reader,
    // beside other readers, refused only while a program holds the database for
    // its writes. A database that cannot be written is locked shared either way.
    bool lock(const std::string& base, bool shared = false);
    void unlock(const std::string& base);
    // The database opened as the menus open it: a delete that a crash cut short is
    // undone first (a journal that cannot be used is kept aside, and named in kept
    // as long as it is there), then its password and definition are read (error 75
    // when they make no sense, the count above the data file's records among them).
    Definition open(const std::string& base);
    // The journal of a delete beside a database, for a check: one that cannot be
    // used is kept aside (renamed), nothing else changes.
    struct Journal {
        // FINISH: of a delete that wrote the data file anew, to be finished.
        enum class State { NONE, NOT_STARTED, UNDO, FINISHED, UNUSABLE, FINISH } state = State::NONE;
        std::string set_aside;           // where it was kept now
        std::vector<std::string> kept;   // every journal of the name kept aside
    };
    Journal journal_of(const std::string& base);
    static std::string temporary_journal(const std::string& base);
    static std::string temporary_data(const std::string& base);
    // The new data file of a delete that writes it anew.
    static std::string new_data(const std::string& base);

    // A definition file as it stands, nothing repaired: nullopt for a value that
    // lies outside the file or does not fit its place; the names are read for a
    // field count of 1 to 14. No such file: error 53.
    struct Stored {
        std::optional<std::string> key;
        std::optional<float> fields, records;
        bool empty_text = false;                        // the text before the names
        std::vector<std::optional<std::string>> names;
    };
    Stored stored(const std::string& base);
    // The whole records of the data file; nullopt when there is none.
    std::optional<long> data_records(const std::string& base);
    // The same two for a listing: the definition read at once under a reader's
    // lock where it can be had (one that a program holds for its writes is read
    // as it stands), the data file's length in one look.
    Stored peek_stored(const std::string& base);
    std::optional<long> peek_data_records(const std::string& base);

    // Records 1..count of a data file, read in order.
    class Reader {
    public:
        Reader(Store& st, const std::string& base, long count);
        ~Reader();
        std::string_view record(long r);

    private:
        struct Impl;
        std::unique_ptr<Impl> impl_;
    };

    // Takes a name for a new database for as long as this store lives (or until
    // release): false when another program is making a database of that name now.
    // Nothing of another program's is removed; a leftover of a creation that was
    // killed is taken over.
    bool claim(const std::string& base);
    void release(const std::string& base);
    // A whole new database without password, on a claimed name where there is no
    // definition: its records (next gives them, false at the end) and its
    // definition built under temporary names and put in place, the definition
    // last, so that a crash leaves no database or the whole one. Returns the count.
    long create(const std::string& base, const std::vector<std::string>& names,
                const std::function<bool(std::string& record)>& next);
    // Records appended after record `after`, on the device once finish() returns.
    // Until a count covers them they are past the count, which no reader looks at;
    // undo() takes them away again (the data file cut back to its length, or
    // removed when this made it).
    class Appender {
    public:
        Appender(Store& st, const std::string& base, long after);
        ~Appender();
        void add(std::string_view record);
        // The next record, 560 blanks to fill in place (dbfile::RecordWriter::next).
        char* next();
        void finish();
        void undo();

    private:
        struct Impl;
        std::unique_ptr<Impl> impl_;
    };
    // The record count, on the device before it returns.
    void set_count(const std::string& base, long count);

    // A record from its field texts (cut or filled to 40 each), and field k (1..14).
    static std::string record(const std::vector<std::string>& fields);
    static std::string field(std::string_view record, int k);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace cli
