// The database's byte layer on the platform's files alone: no program, no screen,
// no state; what it reads comes back as plain values.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "code_of.h"
#include "dbfile/dbfiles.h"
#include "dbfile/journal.h"
#include "dbfile/records.h"
#include "platform/basic_error.h"
#include "platform/dosfiles.h"

namespace {

struct Folder {
    std::string dir = [] {
        std::string t = "/tmp/zorante-bytes-XXXXXX";
        if (!mkdtemp(t.data())) throw std::runtime_error("mkdtemp failed");
        return t;
    }();
    DosFiles files{dir};
    ~Folder() {
        files.close_all();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string read(const std::string& name) const {
        std::ifstream in(dir + "/" + name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

std::string rec(int i) {
    std::string f[2] = {"R" + std::to_string(i), "X"};
    return dbfile::make_record(f, 2);
}

void add_records(Folder& d, const std::string& base, int n) {
    const int fno = d.files.open(base + ".BDD", dbfile::RECSLOT);
    for (int i = 1; i <= n; ++i) d.files.put(fno, i, rec(i));
    d.files.flush(fno);
    d.files.close(fno);
    dbfile::write_count(d.files, base + ".IND", static_cast<float>(n));
}

}  // namespace

TEST(DbBytes, DefinitionRoundTrip) {
    Folder d;
    dbfile::write_definition(d.files, "GENTE.IND", "CLAVE", {"", "NOMBRE", "CIUDAD"});
    add_records(d, "GENTE", 3);
    const dbfile::Definition def = dbfile::read_definition(d.files, "gente.ind", "GENTE.BDD");
    EXPECT_EQ(def.fields, 2);
    EXPECT_EQ(def.records, 3.0f);
    EXPECT_EQ(def.names, (std::vector<std::string>{"", "NOMBRE", "CIUDAD"}));
    EXPECT_EQ(dbfile::read_password(d.files, "GENTE.IND"), "CLAVE");
    EXPECT_EQ(d.files.open_count(), 0);
    // The count covers more records than the data file holds: damaged.
    dbfile::write_count(d.files, "GENTE.IND", 4);
    EXPECT_EQ(code_of([&] { dbfile::read_definition(d.files, "GENTE.IND", "GENTE.BDD"); }),
              dbfile::DAMAGED);
    EXPECT_EQ(code_of([&] { dbfile::read_definition(d.files, "NADA.IND", "NADA.BDD"); }), 53);
}

TEST(DbBytes, DeleteMovesTheRecordsDownAndLowersTheCount) {
    Folder d;
    dbfile::write_definition(d.files, "GENTE.IND", "NO_HAY", {"", "NOMBRE", "CIUDAD"});
    add_records(d, "GENTE", 5);
    EXPECT_EQ(dbfile::delete_record(d.files, "GENTE", 2, 5.0f), 4.0f);
    EXPECT_FALSE(d.files.exists(dbfile::journal_name("GENTE")));
    const dbfile::Definition def = dbfile::read_definition(d.files, "GENTE.IND", "GENTE.BDD");
    EXPECT_EQ(def.records, 4.0f);
    EXPECT_EQ(d.read("GENTE.BDD").size(), 5u * dbfile::RECSLOT);   // the file keeps its length
    dbfile::RecordReader reader(d.files, "GENTE.BDD", 4, 2);
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(std::string(reader.record(r)), rec(r < 2 ? r : r + 1)) << r;
}

TEST(DbBytes, AJournalLeftByACrashIsUndoneWhenThePasswordIsRead) {
    Folder d;
    dbfile::write_definition(d.files, "GENTE.IND", "NO_HAY", {"", "NOMBRE", "CIUDAD"});
    add_records(d, "GENTE", 4);
    const std::string before = d.read("GENTE.BDD");
    // The journal is down and the records moved, but the count was not lowered.
    dbfile::write_journal(d.files, "GENTE", 1, 4);
    dbfile::move_down(d.files, "GENTE.BDD", 1, 4);
    ASSERT_NE(d.read("GENTE.BDD"), before);
    EXPECT_EQ(dbfile::read_password(d.files, "GENTE.IND"), "NO_HAY");
    EXPECT_EQ(d.read("GENTE.BDD"), before);
    EXPECT_FALSE(d.files.exists(dbfile::journal_name("GENTE")));
}

TEST(DbBytes, ANewDefinitionTakesTheOldDatabasesJournalAway) {
    Folder d;
    dbfile::write_definition(d.files, "GENTE.IND", "NO_HAY", {"", "NOMBRE", "CIUDAD"});
    add_records(d, "GENTE", 4);
    // A delete of record 1 that a crash cut short after its journal: the count is 4.
    dbfile::write_journal(d.files, "GENTE", 1, 4);
    // A new GENTE in its place, which comes to hold four records of its own.
    dbfile::write_definition(d.files, "GENTE.IND", "NO_HAY", {"", "OTRO"});
    EXPECT_FALSE(d.files.exists(dbfile::journal_name("GENTE")));
    const int fno = d.files.open("GENTE.BDD", dbfile::RECSLOT);
    for (int i = 1; i <= 4; ++i) {
        const std::string f = "NUEVO " + std::to_string(i);
        d.files.put(fno, i, dbfile::make_record(&f, 1));
    }
    d.files.close(fno);
    dbfile::write_count(d.files, "GENTE.IND", 4);
    const std::string mine = d.read("GENTE.BDD");
    EXPECT_EQ(dbfile::read_password(d.files, "GENTE.IND"), "NO_HAY");
    EXPECT_EQ(d.read("GENTE.BDD"), mine);   // nothing of the old database written back
}

// A definition file is read at once: fourteen names of the greatest length end
// exactly where that read ends, and a file cut anywhere before its last byte is
// damaged, as is a name longer than its slot.
TEST(DbBytes, ADefinitionReadsWholeOrIsDamaged) {
    Folder d;
    std::vector<std::string> names = {""};
    for (int k = 1; k <= dbfile::MAXFIELDS; ++k) names.push_back(std::string(dbfile::MAXTEXT, 'A' + k));
    dbfile::write_definition(d.files, "GENTE.IND", "NO_HAY", names);
    const std::string whole = d.read("GENTE.IND");
    ASSERT_EQ(whole.size(), 18u * dbfile::DEFSLOT);
    EXPECT_EQ(dbfile::read_definition(d.files, "GENTE.IND", "GENTE.BDD").names, names);
    auto write = [&](const std::string& bytes) {
        std::ofstream(d.dir + "/GENTE.IND", std::ios::binary | std::ios::trunc) << bytes;
    };
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        write(whole.substr(0, cut));
        EXPECT_EQ(code_of([&] { dbfile::read_definition(d.files, "GENTE.IND", "GENTE.BDD"); }),
                  dbfile::DAMAGED)
            << cut;
    }
    std::string longer = whole;
    longer[17 * dbfile::DEFSLOT] = dbfile::MAXTEXT + 1;   // the last name's length
    write(longer + "Z");
    EXPECT_EQ(code_of([&] { dbfile::read_definition(d.files, "GENTE.IND", "GENTE.BDD"); }),
              dbfile::DAMAGED);
    EXPECT_EQ(d.files.open_count(), 0);
}
