// A delete that writes the data file anew: the same files as the move in place,
// the old file's owner and permissions, the move in place where a new file would
// change more than the bytes (another name, a link), nothing left behind when a
// step fails, the new file seen by another program, and its journal at the next
// choice (finished, told by --check, kept aside when the files do not match it).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>

#include "cli_rig.h"
#include "code_of.h"
#include "dbfile/anew.h"
#include "dbfile/journal.h"
#include "dbfile/records.h"
#include "immutable.h"

namespace {

using dbfile::DeleteWay;

// n records: blank-filled as typed, of any bytes, or with every field full.
enum class Bytes { TYPED, ANY, FULL };
std::string records(int n, Bytes kind) {
    std::string out;
    uint32_t x = 99;
    auto next = [&] { return x = x * 1103515245 + 12345; };
    for (int i = 1; i <= n; ++i) {
        if (kind == Bytes::TYPED) {
            out += DbRig::record({"PERSONA " + std::to_string(i), std::to_string(i)});
            continue;
        }
        for (int k = 0; k < 14 * 40; ++k)
            out += kind == Bytes::FULL ? static_cast<char>('A' + next() % 26) : static_cast<char>(next() >> 16);
    }
    return out;
}

// GENTE of count records over these data bytes (there may be more slots behind).
void make(DbRig& r, long count, const std::string& data, const std::string& key = "NO_HAY") {
    r.make("GENTE", key, {"NOMBRE", "NUMERO"});
    r.write_file("GENTE.BDD", data);
    dbfile::write_count(r.pc.files, "GENTE.IND", static_cast<float>(count));
    r.pc.files.close_all();
}

std::map<std::string, std::string> after_delete(const std::string& data, long count, long k, DeleteWay way,
                                                const std::string& key = "NO_HAY") {
    DbRig r;
    make(r, count, data, key);
    EXPECT_EQ(dbfile::delete_record(r.pc.files, "GENTE", k, static_cast<float>(count), way), count - 1);
    r.pc.files.close_all();
    return r.files();
}

struct stat stat_of(const std::string& path) {
    struct stat st {};
    ::lstat(path.c_str(), &st);
    return st;
}

const long LONG = dbfile::ANEW_FROM + 100;

}  // namespace

TEST(DbAnew, TheFilesAfterADeleteAreTheSameEitherWay) {
    struct Case {
        const char* what;
        Bytes kind;
        long count, slots, k;
        const char* key;
    };
    const Case cases[] = {
        {"the first of many full records", Bytes::FULL, LONG, LONG, 1, "NO_HAY"},
        {"one in the middle, across blocks", Bytes::ANY, 300, 300, 117, "NO_HAY"},
        {"the one before the last", Bytes::TYPED, 300, 300, 299, "NO_HAY"},
        {"slots behind the count", Bytes::ANY, 200, 260, 58, "NO_HAY"},
        {"a password", Bytes::FULL, 120, 120, 59, "CLAVE"},
    };
    for (const Case& c : cases) {
        const std::string data = records(static_cast<int>(c.slots), c.kind);
        const auto anew = after_delete(data, c.count, c.k, DeleteWay::ANEW, c.key);
        EXPECT_TRUE(anew == after_delete(data, c.count, c.k, DeleteWay::IN_PLACE, c.key)) << c.what;
        EXPECT_EQ(anew.size(), 2u) << c.what;   // nothing left beside them
    }
}

// The cheaper way for each kind of records: full ones are written anew, blank
// filled ones move in place (their journal is small), and so does a short tail.
TEST(DbAnew, TheCheaperWayIsTaken) {
    struct Case {
        Bytes kind;
        long k;
        bool anew;
    };
    for (const Case& c : {Case{Bytes::FULL, 1, true}, Case{Bytes::TYPED, 1, false}, Case{Bytes::FULL, 200, false}}) {
        DbRig r;
        make(r, LONG, records(static_cast<int>(LONG), c.kind));
        const ino_t before = stat_of(r.dir + "/GENTE.BDD").st_ino;
        dbfile::delete_record(r.pc.files, "GENTE", c.k, static_cast<float>(LONG));
        EXPECT_EQ(stat_of(r.dir + "/GENTE.BDD").st_ino != before, c.anew) << c.k;
    }
}

TEST(DbAnew, TheNewDataFileHasTheOldOnesOwnerAndPermissions) {
    DbRig r;
    make(r, 100, records(100, Bytes::FULL), "CLAVE");
    const std::string bdd = r.dir + "/GENTE.BDD";
    ::chmod(bdd.c_str(), 0600);   // as the definition with a password made it
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(bdd.c_str(), 4321, 4322), 0);
    }
    const struct stat before = stat_of(bdd);
    dbfile::delete_record(r.pc.files, "GENTE", 1, 100, DeleteWay::ANEW);
    const struct stat after = stat_of(bdd);
    EXPECT_NE(after.st_ino, before.st_ino);   // written anew
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    if (!root) GTEST_SKIP() << "another owner needs root";
}

// A data file that has another name, or that a link leads to, is changed where it
// is: a new file in its place would leave the other name with the old records.
TEST(DbAnew, ADataFileWithAnotherNameOrALinkToItMovesInPlace) {
    const std::string data = records(100, Bytes::FULL);
    const std::string moved = after_delete(data, 100, 1, DeleteWay::IN_PLACE).at("GENTE.BDD");
    for (bool hard : {true, false}) {
        DbRig r;
        make(r, 100, data);
        const std::string bdd = r.dir + "/GENTE.BDD", other = r.dir + (hard ? "/COPIA.BDD" : "/DATOS.DAT");
        if (hard) {
            std::filesystem::create_hard_link(bdd, other);
        } else {
            std::filesystem::rename(bdd, other);
            std::filesystem::create_symlink("DATOS.DAT", bdd);
        }
        dbfile::delete_record(r.pc.files, "GENTE", 1, 100, DeleteWay::ANEW);
        EXPECT_TRUE(r.file(hard ? "COPIA.BDD" : "DATOS.DAT") == moved) << hard;
        EXPECT_TRUE(r.file("GENTE.BDD") == moved) << hard;
        EXPECT_TRUE(hard || std::filesystem::is_symlink(bdd));
        EXPECT_FALSE(std::filesystem::exists(r.dir + "/GENTE.$$D"));
    }
}

// Disk full or a failing disk at any step: until the journal stands the old files
// are there as they were and nothing else; after, the next choice finishes it.
TEST(DbAnew, AFailingStepLeavesTheOldFilesAndNothingElse) {
    const std::string data = records(150, Bytes::FULL);
    std::map<std::string, std::string> old_files, new_files = after_delete(data, 150, 2, DeleteWay::ANEW);
    int steps = 0;
    {
        DbRig r;
        make(r, 150, data);
        old_files = r.files();
        const int start = r.faults.ops();
        dbfile::delete_record(r.pc.files, "GENTE", 2, 150, DeleteWay::ANEW);
        steps = r.faults.ops() - start;
    }
    int olds = 0, finished = 0;
    for (int step = 1; step <= steps; ++step) {
        for (int err : {ENOSPC, EIO}) {
            DbRig r;
            make(r, 150, data);
            r.faults.fail_op(step, err);
            const int code = code_of([&] { dbfile::delete_record(r.pc.files, "GENTE", 2, 150, DeleteWay::ANEW); });
            EXPECT_EQ(code, err == ENOSPC ? 61 : 57) << step;
            r.pc.files.close_all();
            const auto left = r.files();
            if (left == old_files) {
                ++olds;
                continue;
            }
            EXPECT_FALSE(left.count("GENTE.$$D") && !left.count("GENTE.JNL")) << step;
            dbfile::recover(r.pc.files, "GENTE.IND");
            r.pc.files.close_all();
            EXPECT_TRUE(r.files() == new_files) << "step " << step << " error " << err;
            ++finished;
        }
    }
    EXPECT_GT(olds, 0);
    EXPECT_GT(finished, 0);
}

// Another program that read the data file before reads the new one after: its
// kept descriptor is of the old file, which no longer has the name.
TEST(DbAnew, AnotherProgramReadsAndWritesTheNewDataFile) {
    const std::string data = records(120, Bytes::FULL);
    DbRig a;
    make(a, 120, data);
    DbRig b(a.dir);
    {
        dbfile::RecordReader rd(b.pc.files, "GENTE.BDD", 120);
        EXPECT_TRUE(rd.record(1) == data.substr(0, 560));
    }
    dbfile::delete_record(a.pc.files, "GENTE", 1, 120, DeleteWay::ANEW);
    a.pc.files.close_all();
    {
        dbfile::RecordReader rd(b.pc.files, "GENTE.BDD", 119);
        EXPECT_TRUE(rd.record(1) == data.substr(560, 560));
    }
    dbfile::RecordWriter w(b.pc.files, "GENTE.BDD", 119);
    w.add(DbRig::record({"NUEVA"}));
    w.finish();
    EXPECT_EQ(a.slot("GENTE.BDD", 120), DbRig::record({"NUEVA"}));
}

TEST(DbAnew, FilesThatCannotBeWrittenAreRefusedBeforeAnything) {
    const std::string data = records(static_cast<int>(LONG), Bytes::FULL);
    DbRig r;
    make(r, LONG, data);
    const auto before = r.files();
    Immutable fixed({r.dir + "/GENTE.IND", r.dir + "/GENTE.BDD"});
    if (!fixed.held()) GTEST_SKIP() << "no immutable files here";
    r.k("U").k(key::ENTER).k("E").k(key::ENTER).line("1").k("A");
    r.go();
    EXPECT_TRUE(r.shows("ANOTE ESTE NUMERO:  70")) << r.text();
    fixed.release();
    r.pc.files.close_all();
    auto left = r.files();
    EXPECT_FALSE(left.count("GENTE.$$D"));
    left.erase("GENTE.JNT");   // an empty journal, dropped unused at the next choice
    EXPECT_TRUE(left == before);
}

// The journal of a delete written anew at the next choice: told by --check and
// finished; one whose new data file has gone is kept aside, the files as they are.
TEST(DbAnew, ItsJournalIsFinishedOrKeptAside) {
    const std::string data = records(90, Bytes::FULL);
    const auto new_files = after_delete(data, 90, 3, DeleteWay::ANEW);
    auto cut = [&](CliRig& r) {   // the new data file whole and its journal standing
        make(r, 90, data);
        r.write_file("GENTE.$$D", new_files.at("GENTE.BDD"));
        dbfile::write_anew_journal(r.pc.files, "GENTE", 3, 90);
        r.pc.files.close_all();
    };
    {
        CliRig r;
        cut(r);
        EXPECT_EQ(r.cli({"--check"}), 1);
        EXPECT_NE(r.out.find("queda GENTE.JNL de un borrado interrumpido (se termina al abrir la base)"),
                  std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("GENTE.$$D"), std::string::npos) << r.out;
        EXPECT_EQ(r.cli({"--export", "GENTE"}), 0) << r.message();
        EXPECT_TRUE(r.files() == new_files);
    }
    {
        CliRig r;
        cut(r);
        std::filesystem::remove(r.dir + "/GENTE.$$D");
        const auto left = r.files();
        EXPECT_EQ(r.cli({"--export", "GENTE"}), 1);
        EXPECT_NE(r.message().find("quedo aparte en GENTE.J01"), std::string::npos) << r.message();
        EXPECT_TRUE(r.file("GENTE.J01") == left.at("GENTE.JNL"));
        EXPECT_TRUE(r.file("GENTE.BDD") == left.at("GENTE.BDD"));
        EXPECT_TRUE(r.file("GENTE.IND") == left.at("GENTE.IND"));
    }
    {
        CliRig r;   // a new data file without its journal: a leftover
        make(r, 90, data);
        const auto before = r.files();
        r.write_file("GENTE.$$D", "half");
        EXPECT_EQ(r.cli({"--check"}), 1);
        EXPECT_NE(r.out.find("queda GENTE.$$D de un borrado interrumpido (no se usa; se borra al abrir la base)"),
                  std::string::npos) << r.out;
        EXPECT_EQ(r.cli({"--export", "GENTE"}), 0) << r.message();
        EXPECT_TRUE(r.files() == before);
    }
}
