// A crash at every file operation of each change the user makes, and a disk that
// fails at each: the files, opened again as the next run opens them (repairs
// included), hold the old contents or the new ones, nothing lost, nothing twice.
// A crash is a real end of the process: a child runs the program and ends on the
// spot inside its nth file operation (before it, or with a long write cut in half).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>

#include "child.h"
#include "dbfile/anew.h"
#include "dbfile/records.h"
#include "db_rig.h"
#include "diary/notes.h"

namespace {

// A change the user makes: the files and the keys before it, the key that makes
// it, and what the files show when they are opened again.
struct Change {
    std::string what;
    std::function<void(DbRig&)> setup;
    std::function<void(DbRig&)> last;
    std::function<std::string(DbRig&)> look;
};

// What a database shows when a new run opens it: its password, field names and
// records; the error number when it cannot be opened.
std::string open_db(DbRig& r, const std::string& base) {
    DosFiles& f = r.pc.files;
    f.close_all();
    r.s.st = State{};
    r.s.st.BASENAME = base;
    r.s.st.INDFILE = base + ".IND";
    std::string out;
    const int err = code_of([&] {
        out = "key " + dbfile::read_password(r.s.pc.files, r.s.st.INDFILE) + "\n";
        LOADDEFINITION(r.s);
        for (int k = 5; k <= 4 + static_cast<int>(r.s.st.NITEMS); ++k)
            out += "name " + r.s.st.LINES(k) + "\n";
        const long n = static_cast<long>(r.s.st.NRECORDS);
        if (n == 0) return;
        dbfile::RecordReader rd(r.s.pc.files, base + ".BDD", n);
        for (long i = 1; i <= n; ++i) out += "record " + std::string(rd.record(i).substr(0, 80)) + "\n";
    });
    f.close_all();
    return err ? "error " + std::to_string(err) : out;
}

// The files of the folder byte for byte (a leftover of a replacement cut short,
// which no reader opens, left out).
std::string bytes_of(DbRig& r) {
    std::string out;
    for (auto& [name, bytes] : r.files())
        if (!name.ends_with(".$$$")) out += name + " " + std::to_string(std::hash<std::string>{}(bytes)) + "\n";
    return out;
}

// Runs the change in a child that ends inside file operation nth (counted from the
// last key); the child's exit status: KILLED, TORN, or 0 when it got there no more.
int crashed_at(DbRig& r, const Change& c, int before, int nth, bool torn) {
    return in_child([&] {
        r.faults.kill_op(before + nth, torn);
        c.last(r);
        r.go();
    });
}

// The file operations of the run up to the last key, and of the change after it.
std::pair<int, int> count_ops(const Change& c) {
    DbRig a;
    c.setup(a);
    int start = a.faults.ops();
    a.go();
    const int before = a.faults.ops() - start;
    DbRig b;
    c.setup(b);
    start = b.faults.ops();
    c.last(b);
    b.go();
    return {before, b.faults.ops() - start - before};
}

// Every crash point and every failing operation of one change.
void every_point(const Change& c) {
    std::string old_look, new_look;
    {
        DbRig r;
        c.setup(r);
        old_look = c.look(r);
    }
    {
        DbRig r;
        c.setup(r);
        c.last(r);
        r.go();
        new_look = c.look(r);
    }
    ASSERT_NE(old_look, new_look) << c.what;
    const auto [before, points] = count_ops(c);
    ASSERT_GT(points, 0) << c.what;
    int olds = 0, news = 0, kills = 0, tears = 0, errors = 0;
    auto judge = [&](const std::string& seen, const std::string& how) {
        if (seen == old_look) ++olds;
        else if (seen == new_look) ++news;
        else ADD_FAILURE() << c.what << ", " << how << ": neither old nor new\n--- seen\n" << seen
                           << "--- old\n" << old_look << "--- new\n" << new_look;
    };
    // One point beyond the last operation: the run ends with nothing cut.
    for (int nth = 1; nth <= points + 1; ++nth) {
        for (bool torn : {false, true}) {
            DbRig r;
            c.setup(r);
            const int status = crashed_at(r, c, before, nth, torn);
            if (torn && status == FaultLayer::KILLED) continue;   // no long write to cut
            if (nth > points) {
                ASSERT_EQ(status, 0) << c.what;
                if (!torn) judge(c.look(r), "the whole run");
                continue;
            }
            ASSERT_EQ(status, torn ? FaultLayer::TORN : FaultLayer::KILLED) << c.what << " op " << nth;
            ++(torn ? tears : kills);
            judge(c.look(r), (torn ? "write cut at op " : "killed at op ") + std::to_string(nth));
        }
        if (nth > points) break;
        for (int err : {EIO, ENOSPC}) {
            DbRig r;
            c.setup(r);
            r.faults.fail_op(before + nth, err);
            c.last(r);
            r.go();
            const std::string number = err == EIO ? " 57" : " 61";
            EXPECT_TRUE(r.shows("ANOTE ESTE NUMERO: " + number))
                << c.what << ", error at op " << nth << "\n" << r.text();
            ++errors;
            judge(c.look(r), "error at op " + std::to_string(nth));
        }
    }
    EXPECT_GT(olds, 0) << c.what;
    EXPECT_GT(news, 0) << c.what;
    std::printf("%s: %d file operations; %d kills, %d cut writes, %d errors; %d old, %d new\n",
                c.what.c_str(), points, kills, tears, errors, olds, news);
}

std::vector<std::vector<std::string>> people(int n) {
    std::vector<std::vector<std::string>> out;
    for (int i = 1; i <= n; ++i) out.push_back({"PERSONA " + std::to_string(i), std::to_string(i)});
    return out;
}

// The chosen database GENTE of n records, open in the database menu.
void gente(DbRig& r, int n, const std::string& key = "NO_HAY") {
    r.make("GENTE", key, {"NOMBRE", "NUMERO"}, people(n));
    r.pc.files.close_all();
    r.k("U").k(key::ENTER);
    if (key != "NO_HAY") r.line(key);
}

std::string db_and_bytes(DbRig& r) {
    const std::string db = open_db(r, "GENTE");   // repairs first
    return db + bytes_of(r);
}
std::string db_only(DbRig& r) { return open_db(r, "GENTE"); }

// Records of any bytes: full fields, fields that end in blanks or in zero bytes.
std::string odd_records(int n) {
    std::string data;
    uint32_t x = 12345;
    for (int i = 0; i < n * 14; ++i) {
        std::string f(40, '\0');
        for (char& c : f) c = static_cast<char>((x = x * 1103515245 + 12345) >> 16);
        const size_t keep = (x >> 8) % 41;
        std::fill(f.begin() + static_cast<long>(keep), f.end(), (x >> 20) & 1 ? ' ' : '\0');
        data += f;
    }
    return data;
}

// Records with every field full: their undo journal would hold nearly every byte,
// so a long tail of them is written into a new data file.
std::string full_records(int n) {
    std::string data;
    uint32_t x = 777;
    for (int i = 0; i < n * 14 * 40; ++i) data += static_cast<char>('A' + (x = x * 1103515245 + 12345) % 26);
    return data;
}

// The records of a delete: as GENTE has them, of any bytes (which take the undo
// journal several of its slots), or full.
enum class Bytes { GENTE, ANY, FULL };

// Deleting record k of n.
Change deleting(int k, int n, Bytes bytes = Bytes::GENTE) {
    const char* kind = bytes == Bytes::ANY ? " (any bytes)" : bytes == Bytes::FULL ? " (full records)" : "";
    return {"delete record " + std::to_string(k) + " of " + std::to_string(n) + kind,
            [=](DbRig& r) {
                gente(r, n);
                if (bytes == Bytes::ANY) r.write_file("GENTE.BDD", odd_records(n));
                if (bytes == Bytes::FULL) r.write_file("GENTE.BDD", full_records(n));
                r.k("E").k(key::ENTER).line(std::to_string(k));
            },
            [](DbRig& r) { r.k("A"); }, db_and_bytes};
}

// The first crash point of a change after which the files are as reached says.
int first_point(const Change& c, const std::function<bool(DbRig&)>& reached) {
    const auto [before, points] = count_ops(c);
    for (int nth = 1; nth <= points; ++nth) {
        DbRig r;
        c.setup(r);
        crashed_at(r, c, before, nth, false);
        if (reached(r)) return nth;
    }
    return 0;
}

bool holds(DbRig& r, const std::string& name) { return std::filesystem::exists(r.dir + "/" + name); }

}  // namespace

// Several blocks of records move when an early record goes.
TEST(DbCrash, DeleteIsOldOrNewAtEveryPoint) {
    for (int k : {1, 125, 250}) every_point(deleting(k, 250));
    for (int k : {1, 200}) every_point(deleting(k, 250, Bytes::ANY));
}

// A long tail of full records is written anew: a crash before its journal stands
// leaves the old database, any later one a delete that the next choice finishes.
TEST(DbCrash, DeleteWrittenAnewIsOldOrNewAtEveryPoint) {
    const int n = static_cast<int>(dbfile::ANEW_FROM) + 60;
    for (int k : {1, 30}) {
        const Change c = deleting(k, n, Bytes::FULL);
        every_point(c);
        // Every stage was among the points: the new file alone, its journal beside
        // it, and the journal after the new file took the data file's name.
        EXPECT_GT(first_point(c, [](DbRig& r) { return holds(r, "GENTE.$$D") && !holds(r, "GENTE.JNL"); }), 0);
        EXPECT_GT(first_point(c, [](DbRig& r) { return holds(r, "GENTE.$$D") && holds(r, "GENTE.JNL"); }), 0);
        EXPECT_GT(first_point(c, [](DbRig& r) { return !holds(r, "GENTE.$$D") && holds(r, "GENTE.JNL"); }), 0);
    }
}

TEST(DbCrash, AddAndModifyAreOldOrNewAtEveryPoint) {
    every_point({"add a record",
                 [](DbRig& r) {
                     gente(r, 5);
                     r.k("A").line("nueva").line("6");
                 },
                 [](DbRig& r) { r.k("A"); }, db_only});
    every_point({"modify record 3",
                 [](DbRig& r) {
                     gente(r, 5);
                     r.k("M").line("3").line("otra").line("33");
                 },
                 [](DbRig& r) { r.k("A"); }, db_and_bytes});
}

// A database created over GENTE, with and without a password on either side.
TEST(DbCrash, CreateOverIsOldOrNewAtEveryPoint) {
    for (const char* old_key : {"NO_HAY", "VIEJA"}) {
        for (bool new_key : {false, true}) {
            every_point({std::string("create over a database ") + (old_key[0] == 'N' ? "without" : "with") +
                             " password, " + (new_key ? "with" : "without") + " one",
                         [=](DbRig& r) {
                             r.make("GENTE", old_key, {"NOMBRE", "CALLE", "CIUDAD", "TELEFONO"},
                                    {{"ANA", "SOL 1", "LIMA", "111"}, {"LUIS", "MAR 2", "PUNO", "222"}});
                             r.pc.files.close_all();
                             r.k("C").line("2").line("nombre").line("tel").k("A").line("gente").k("A");
                             r.k("S");
                             if (new_key) r.k("A").line("nueva").t("nueva");
                         },
                         [=](DbRig& r) { r.k(new_key ? key::ENTER : "N"); }, db_and_bytes});
        }
    }
}

// The note of 21 December 2026 written over an older one, and the first note of all.
TEST(DbCrash, NoteIsOldOrNewAtEveryPoint) {
    auto notes = [](DbRig& r) {
        r.pc.files.close_all();
        return "21/12 " + READNOTE(r.s, NOTEREC(12, 21, 2026)) + "\n22/12 " +
               READNOTE(r.s, NOTEREC(12, 22, 2026)) + "\n";
    };
    for (bool first : {false, true}) {
        every_point({first ? "the first note" : "a note over another",
                     [=](DbRig& r) {
                         if (!first) {
                             WRITENOTE(r.s, NOTEREC(12, 21, 2026), "DENTISTA A LAS NUEVE");
                             WRITENOTE(r.s, NOTEREC(12, 22, 2026), "CUMPLEANOS");
                         }
                         r.pc.files.close_all();
                         r.face.set_wall(2026, 12, 21, 10, 0, 0);
                         r.k(key::F12).k(key::ENTER).t("cita");
                     },
                     [](DbRig& r) { r.k(key::ENTER); }, notes});
    }
}

// A repair that another crash cuts short, or that the disk makes fail (the number
// shown), is made whole at the next choice of the database: the delete cut at
// op moved, undone (the old look) or finished (the new one).
void repair_cut_short(const Change& c, int moved, bool undone) {
    const auto [before, points] = count_ops(c);
    std::string repaired;
    {
        DbRig r;
        c.setup(r);
        if (undone) {
            repaired = c.look(r);
        } else {
            c.last(r);
            r.go();
            repaired = c.look(r);
        }
    }
    ASSERT_GT(moved, 0);
    auto cut = [&](DbRig& r) {
        c.setup(r);
        crashed_at(r, c, before, moved, false);
    };
    int repair = 0;
    {
        DbRig r;
        cut(r);
        const int start = r.faults.ops();
        open_db(r, "GENTE");
        repair = r.faults.ops() - start;
    }
    int tears = 0;
    for (int nth = 1; nth <= repair; ++nth) {
        for (bool torn : {false, true}) {
            DbRig r;
            cut(r);
            const int status = in_child([&] {
                r.faults.kill_op(nth, torn);
                open_db(r, "GENTE");
            });
            if (torn && status == FaultLayer::KILLED) continue;
            EXPECT_EQ(status, torn ? FaultLayer::TORN : FaultLayer::KILLED) << nth;
            tears += torn;
            EXPECT_EQ(c.look(r), repaired) << "repair killed at op " << nth;
        }
        DbRig r;
        cut(r);
        r.faults.fail_op(nth, EIO);
        EXPECT_EQ(open_db(r, "GENTE"), "error 57") << nth;
        EXPECT_EQ(c.look(r), repaired) << "repair failing at op " << nth;
    }
    std::printf("repair of %s cut at op %d: %d file operations; %d kills, %d cut writes, %d errors\n",
                c.what.c_str(), moved, repair, repair, tears, repair);
    DbRig r;   // through the program: the error handler shows the number
    cut(r);
    DbRig q;   // the same files, no keys left from before
    for (auto& [name, bytes] : r.files()) q.write_file(name, bytes);
    q.faults.fail_op(1, EIO);
    q.k("U").k(key::ENTER);
    q.go();
    EXPECT_TRUE(q.shows("ANOTE ESTE NUMERO:  57")) << q.text();
    EXPECT_EQ(c.look(q), repaired);
}

TEST(DbCrash, ARepairCutShortIsMadeAgain) {
    const Change c = deleting(1, 250);
    // The first crash after which records have moved.
    std::string bdd;
    {
        DbRig r;
        c.setup(r);
        bdd = r.file("GENTE.BDD");
    }
    repair_cut_short(c, first_point(c, [&](DbRig& r) { return r.file("GENTE.BDD") != bdd; }), true);
}

// The same for a delete written anew, cut once its journal stands and once the
// new data file has taken the data file's name.
TEST(DbCrash, ARepairOfADeleteWrittenAnewCutShortIsMadeAgain) {
    const Change c = deleting(1, static_cast<int>(dbfile::ANEW_FROM) + 60, Bytes::FULL);
    repair_cut_short(c, first_point(c, [](DbRig& r) { return holds(r, "GENTE.$$D") && holds(r, "GENTE.JNL"); }), false);
    repair_cut_short(c, first_point(c, [](DbRig& r) { return !holds(r, "GENTE.$$D") && holds(r, "GENTE.JNL"); }), false);
}

// A database created over one whose delete a crash cut short first undoes that
// delete, as choosing the old database would, and only then puts the new
// definition in place. At every point the files open as the old database (the
// delete undone) or the new one, and no point leaves the new definition beside
// the old database's journal (which would name another database).
TEST(DbCrash, CreateOverADatabaseWithAJournalRemovesItAfterTheDefinition) {
    std::map<std::string, std::string> cut;   // the files a cut-short delete left
    {
        const Change c = deleting(1, 250);
        const auto [before, points] = count_ops(c);
        DbRig r;
        c.setup(r);
        ASSERT_EQ(crashed_at(r, c, before, points / 2 + 4, false), FaultLayer::KILLED);
        cut = r.files();
        ASSERT_TRUE(cut.count("GENTE.JNL"));
    }
    const Change create{"create over a database whose delete a crash cut short",
                        [&](DbRig& r) {
                            for (auto& [name, bytes] : cut) r.write_file(name, bytes);
                            r.k("C").line("1").line("nombre").k("A").line("gente").k("A").k("S");
                        },
                        [](DbRig& r) { r.k("N"); }, db_and_bytes};
    every_point(create);
    DbRig whole;   // the whole run: no journal left for the next opening
    create.setup(whole);
    create.last(whole);
    whole.go();
    EXPECT_FALSE(std::filesystem::exists(whole.dir + "/GENTE.JNL"));
    EXPECT_EQ(open_db(whole, "GENTE"), "key NO_HAY\nname NOMBRE\n");
    // The old records behind the new count of 0 are as before the cut-short delete.
    EXPECT_NE(whole.file("GENTE.BDD"), cut["GENTE.BDD"]);
    EXPECT_EQ(whole.file("GENTE.BDD").substr(0, 9), "PERSONA 1");
    const auto [before, points] = count_ops(create);
    for (int nth = 1; nth <= points; ++nth) {
        DbRig r;
        create.setup(r);
        crashed_at(r, create, before, nth, false);
        EXPECT_FALSE(r.file("GENTE.IND") != cut["GENTE.IND"] && std::filesystem::exists(r.dir + "/GENTE.JNL"))
            << nth;
    }
}
