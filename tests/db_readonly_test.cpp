// The full-screen program on files it cannot write (immutable ones here; a
// read-only mount in tests/e2e/test_spreadsheets.sh): a delete is refused with
// error 70 before its journal holds anything, and nothing changes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "db_rig.h"
#include "immutable.h"


TEST(DbReadOnly, ADeleteOnFilesThatCannotBeWrittenIsRefusedBeforeItsJournal) {
    DbRig r;
    r.make("GENTE", "NO_HAY", {"NOMBRE"}, {{"UNO"}, {"DOS"}, {"TRES"}});
    r.pc.files.close_all();
    const std::string ind = r.file("GENTE.IND"), bdd = r.file("GENTE.BDD");
    Immutable fixed({r.dir + "/GENTE.IND", r.dir + "/GENTE.BDD"});
    if (!fixed.held()) GTEST_SKIP() << "no immutable files here";
    r.k("U").k(key::ENTER).k("E").k(key::ENTER).line("1").k("A");
    r.go();
    EXPECT_TRUE(r.shows("ANOTE ESTE NUMERO:  70")) << r.text();
    fixed.release();
    EXPECT_EQ(r.file("GENTE.IND"), ind);
    EXPECT_EQ(r.file("GENTE.BDD"), bdd);
    // A journal that holds nothing is dropped unused at the next choice.
    const std::string jnl = r.dir + "/GENTE.JNL";
    if (std::filesystem::exists(jnl)) {
        EXPECT_EQ(std::filesystem::file_size(jnl), 0u);
    }
    r.pc.files.close_all();
    r.pc.files.unlock_all();   // the first program is gone
    DbRig again(r.dir);
    again.k("U").k(key::ENTER);
    again.go();
    EXPECT_TRUE(again.shows("AGREGA REGISTROS")) << again.text();
    EXPECT_FALSE(std::filesystem::exists(jnl));
    EXPECT_EQ(again.file("GENTE.BDD"), bdd);
}
