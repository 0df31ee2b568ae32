// Failures of the disk while the database works: what the user sees and what the
// files hold afterwards.
#include <gtest/gtest.h>

#include <cerrno>

#include "db_rig.h"

namespace {
const std::vector<std::vector<std::string>> FOUR = {{"UNO"}, {"DOS"}, {"TRES"}, {"CUATRO"}};

// The file operations a scripted run makes before the script runs out.
// The file operations of the script, and of the script with "A" (accept) after it.
template <class Script> int ops_until_end(Script script, bool accepted = false) {
    DbRig r;
    script(r);
    if (accepted) r.k("A");
    r.go();
    return r.faults.ops();
}
}  // namespace

TEST(DbFaults, DiskFullWhileAddingShows61AndKeepsEveryAcceptedRecord) {
    auto script = [](DbRig& r) {
        r.make("GENTE", "NO_HAY", {"NOMBRE"});
        r.pc.files.close_all();
        r.k("U").k(key::ENTER).k("A").line("ana").k("A").line("luis");
    };
    // The script ends at the confirmation of the second record; its writes, and
    // the reading of the definition for the third form, come next.
    const int before = ops_until_end(script);
    const int total = ops_until_end(script, true);
    ASSERT_GE(total - before, 6);   // open, put, flush the record; open, put, flush the count
    for (int step = 1; step <= total - before; ++step) {
        DbRig r;
        script(r);
        r.faults.fail_op(before - r.faults.ops() + step, ENOSPC);
        r.k("A");
        r.go();
        EXPECT_TRUE(r.shows("ANOTE ESTE NUMERO:  61")) << step << "\n" << r.text();
        // The count never covers a record that is not there.
        const float n = r.count("GENTE.IND");
        EXPECT_TRUE(n == 1 || n == 2) << step;
        EXPECT_EQ(r.slot("GENTE.BDD", 1), DbRig::record({"ANA"})) << step;
        if (n == 2) {
            EXPECT_EQ(r.slot("GENTE.BDD", 2), DbRig::record({"LUIS"})) << step;
        }
    }
    DbRig p;   // a database file that may not be written
    script(p);
    p.faults.fail_op(before - p.faults.ops() + 1, EACCES);
    p.k("A");
    p.go();
    EXPECT_TRUE(p.shows("ANOTE ESTE NUMERO:  70")) << p.text();
    EXPECT_EQ(p.count("GENTE.IND"), 1);
    DbRig r;   // acknowledged: the main menu with no database chosen
    script(r);
    r.faults.fail_op(before - r.faults.ops() + 2, ENOSPC);
    r.k("A").k(key::ENTER);
    r.go();
    EXPECT_TRUE(r.shows("MENU PRINCIPAL")) << r.text();
    EXPECT_EQ(r.s.st.INDFILE, "");
    EXPECT_EQ(r.count("GENTE.IND"), 1);
    EXPECT_EQ(r.slot("GENTE.BDD", 1), DbRig::record({"ANA"}));
}

TEST(DbFaults, DeleteFailingAtAnyStepLeavesFilesThatOpenAgain) {
    auto script = [](DbRig& r) {
        r.make("GENTE", "NO_HAY", {"NOMBRE"}, FOUR);
        r.pc.files.close_all();
        r.k("U").k(key::ENTER).k("E").k(key::ENTER).line("2");
    };
    const int before = ops_until_end(script);
    const int total = ops_until_end(script, true);
    ASSERT_GT(total, before);
    for (int step = 1; step <= total - before; ++step) {
        for (int err : {ENOSPC, EIO}) {
            DbRig r;
            script(r);
            r.faults.fail_op(before - r.faults.ops() + step, err);
            r.k("A").k(key::ENTER);
            r.go();
            // The handler ran: the message was acknowledged and the program restarted.
            EXPECT_TRUE(r.shows("MENU PRINCIPAL")) << step << "\n" << r.text();
            EXPECT_EQ(r.s.st.INDFILE, "") << step;
            r.pc.files.close_all();
            // The definition still reads, the count covers only whole records, and
            // each is one of the old ones (at most one shows twice).
            r.s.st.BASENAME = "GENTE";
            r.s.st.INDFILE = "GENTE.IND";
            LOADDEFINITION(r.s);
            const int n = static_cast<int>(r.s.st.NRECORDS);
            EXPECT_TRUE(n == 4 || n == 3) << step;
            ASSERT_EQ(r.file("GENTE.BDD").size(), 4u * 560) << step;
            for (int i = 1; i <= n; ++i) {
                const std::string rec = r.slot("GENTE.BDD", i);
                bool known = false;
                for (auto& f : FOUR) known = known || rec == DbRig::record(f);
                EXPECT_TRUE(known) << "step " << step << " slot " << i;
            }
            EXPECT_EQ(r.slot("GENTE.BDD", 1), DbRig::record({"UNO"})) << step;
            if (n == 3) {
                EXPECT_EQ(r.slot("GENTE.BDD", 2), DbRig::record({"TRES"})) << step;
                EXPECT_EQ(r.slot("GENTE.BDD", 3), DbRig::record({"CUATRO"})) << step;
            }
        }
    }
}

// A count that claims more records than the data file holds is damage: no
// operation takes it at its word (a delete would move, and an add write, records
// up to the count's slot). A data file longer than the count is no damage.
TEST(DbFaults, ACountBeyondTheDataFileIsReportedAndNothingIsWritten) {
    const std::vector<std::vector<std::string>> three = {{"UNO"}, {"DOS"}, {"TRES"}};
    for (const char* keys : {"A", "B", "M", "E", "LP4", "LI"}) {
        DbRig r;
        r.make("GENTE", "NO_HAY", {"NOMBRE"}, three);
        dbfile::write_count(r.s.pc.files, "GENTE.IND", 1e6f);
        const std::string ind = r.file("GENTE.IND"), bdd = r.file("GENTE.BDD");
        r.k("U").k(key::ENTER).t(keys);
        r.go();
        EXPECT_TRUE(r.shows("ANOTE ESTE NUMERO:  75")) << keys << "\n" << r.text();
        r.pc.files.close_all();
        EXPECT_EQ(r.file("GENTE.IND"), ind) << keys;
        EXPECT_EQ(r.file("GENTE.BDD"), bdd) << keys;
        EXPECT_TRUE(r.face.printed.empty()) << keys;
    }
    DbRig r;   // three records and a cut fourth behind a count of 3
    r.make("GENTE", "NO_HAY", {"NOMBRE"}, three);
    r.write_file("GENTE.BDD", r.file("GENTE.BDD") + DbRig::record({"VIEJO"}).substr(0, 100));
    r.k("U").k(key::ENTER).k("E").k(key::ENTER).line("1").k("A");
    r.go();
    EXPECT_TRUE(r.shows("REGISTRO ELIMINADO,")) << r.text();
    EXPECT_EQ(r.count("GENTE.IND"), 2);
    EXPECT_EQ(r.file("GENTE.BDD").size(), 3u * 560 + 100);
    EXPECT_EQ(r.slot("GENTE.BDD", 2), DbRig::record({"TRES"}));
}

TEST(DbFaults, ADamagedDefinitionIsReportedAndNotTouched) {
    DbRig r;
    r.make("MALA", "NO_HAY", {"NOMBRE"});
    std::string f = r.file("MALA.IND");
    f[128 + 3] = 0x41;   // the field count becomes 8
    f[128 + 2] = 0x00;
    r.write_file("MALA.IND", f);
    r.k("U").k(key::ENTER).k("A");
    r.go();
    EXPECT_TRUE(r.shows("ANOTE ESTE NUMERO:  75")) << r.text();
    EXPECT_EQ(r.file("MALA.IND"), f);
    EXPECT_FALSE(r.pc.files.exists("MALA.BDD"));
}

// The disk full at any write of a new definition: the number is shown, no file is
// left, the program starts again, and creating the same database again gives a
// whole file.
TEST(DbFaults, DiskFullWhileCreatingIsReportedAndCreatingAgainMends) {
    auto script = [](DbRig& r) {
        r.k("C").line("2").line("nombre").line("tel").k("A").line("gente").k("A");
    };
    const int before = ops_until_end(script);
    const int total = [&] {
        DbRig r;
        script(r);
        r.k("N");
        r.go();
        return r.faults.ops();
    }();
    ASSERT_GE(total - before, 7);   // open, six values, flush
    // Up to the password question, then "no password" with the step failing.
    auto failing = [&](DbRig& r, int step) {
        script(r);
        r.faults.fail_op(before + step, ENOSPC);
        r.k("N");
    };
    for (int step = 1; step <= total - before; ++step) {
        bool left = false;
        {
            DbRig q;
            failing(q, step);
            q.go();
            EXPECT_TRUE(q.shows("ANOTE ESTE NUMERO:  61")) << step << "\n" << q.text();
            // The new definition takes its place whole or not at all.
            q.pc.files.close_all();
            left = q.pc.files.exists("GENTE.IND");
            EXPECT_FALSE(left) << step;
        }
        DbRig r;   // the message acknowledged, the same database created again
        failing(r, step);
        r.k(key::ENTER);
        script(r);
        if (left) r.k("S");
        r.k("N");
        r.go();
        EXPECT_TRUE(r.shows("MENU PRINCIPAL")) << step << "\n" << r.text();
        r.pc.files.close_all();
        r.s.st.INDFILE = "GENTE.IND";
        LOADDEFINITION(r.s);
        EXPECT_EQ(r.s.st.NITEMS, 2) << step;
        EXPECT_EQ(r.s.st.LINES(6), "TEL") << step;
        EXPECT_EQ(dbfile::read_password(r.s.pc.files, "GENTE.IND"), "NO_HAY") << step;
    }
}
