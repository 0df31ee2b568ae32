// The data folder as the program meets it: a folder that cannot be read, and
// symbolic links in it that lead elsewhere.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "db_rig.h"
#include "diary/diary.h"

namespace fs = std::filesystem;

namespace {
// AGENDA with its files under lower-case names, as another system left them.
void lower_case_agenda(DbRig& r) {
    r.make("AGENDA", "NO_HAY", {"NOMBRE"}, {{"ANA"}});
    fs::rename(r.dir + "/AGENDA.IND", r.dir + "/agenda.ind");
    fs::rename(r.dir + "/AGENDA.BDD", r.dir + "/agenda.bdd");
}
}  // namespace

TEST(DbFolder, AFolderThatCannotBeReadIsAnErrorAndNoFileAppearsBesideTheOld) {
    // Choosing a database: the error, not "no databases".
    DbRig p;
    lower_case_agenda(p);
    p.faults.fail_scan(1, EIO, true);
    bool reported = false;
    p.face.on_wait = [&] { reported = reported || p.shows("ANOTE ESTE NUMERO:  57"); };
    p.k("U").k(key::ENTER);
    p.go();
    EXPECT_TRUE(reported) << p.text();
    EXPECT_FALSE(p.shows("NO EXISTEN BASES DE DATOS DEFINIDAS"));
    EXPECT_TRUE(p.shows("MENU PRINCIPAL")) << p.text();   // the user can go on, or end

    // Adding a record once the stick fails: nothing written under capital names.
    DbRig r;
    lower_case_agenda(r);
    const std::string ind = r.file("agenda.ind"), bdd = r.file("agenda.bdd");
    bool armed = false;
    r.face.on_wait = [&] {
        if (!armed && r.shows("REGISTRO  2")) {
            r.faults.fail_scan(1, EIO, true);
            armed = true;
        }
    };
    r.k("U").k(key::ENTER).k("A").line("luis").k("A");
    r.go();
    EXPECT_TRUE(armed) << r.text();
    EXPECT_TRUE(r.shows("ANOTE ESTE NUMERO:  57")) << r.text();
    EXPECT_FALSE(fs::exists(r.dir + "/AGENDA.IND"));
    EXPECT_FALSE(fs::exists(r.dir + "/AGENDA.BDD"));
    EXPECT_EQ(r.file("agenda.ind"), ind);
    EXPECT_EQ(r.file("agenda.bdd"), bdd);
}

TEST(DbFolder, LinksOutOfTheFolderAreRefusedAndNothingOutsideIsWritten) {
    // A new database whose definition file is a link to a file elsewhere.
    DbRig c;
    const std::string elsewhere = c.dir + "-fuera";
    fs::create_symlink(elsewhere, c.dir + "/NUEVA.IND");
    c.k("C").line("1").line("nombre").k("A").line("nueva").k("A").k("N");
    c.go();
    EXPECT_TRUE(c.shows("ANOTE ESTE NUMERO:  75")) << c.text();
    EXPECT_FALSE(fs::exists(elsewhere));
    fs::remove(elsewhere);

    // The diary's notes file linked to a file elsewhere: read as no note, and the
    // note is refused rather than written into that file.
    Rig d;
    const std::string other = d.dir + "-otro";
    { std::ofstream(other) << std::string(500, 'x'); }
    fs::create_symlink(other, d.dir + "/INDICE.VLX");
    d.face.set_wall(2030, 1, 1, 10, 0, 0);
    d.face.key(key::ENTER).type("nota").key(key::ENTER);
    EXPECT_EQ(code_of([&] { d.run([&] { DIARY(d.s); }); }), 75);
    std::ifstream in(other);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), std::string(500, 'x'));
    fs::remove(other);
}

TEST(DbFolder, AHelpFileLinkedOutOfTheFolderIsNotRead) {
    DbRig r;
    const std::string installed = r.dir + "/instalada", elsewhere = r.dir + "-fuera.hlp";
    fs::create_directory(installed);
    r.write_file("instalada/VELMIR.HLP", ":PPAL\r\nAYUDA INSTALADA\r\n~~\r\n");
    { std::ofstream(elsewhere) << ":PPAL\r\nTEXTO DE OTRO LUGAR\r\n~~\r\n"; }
    fs::create_symlink(elsewhere, r.dir + "/VELMIR.HLP");
    r.pc.data_folder = installed;
    r.k(key::F1);
    r.go();
    fs::remove(elsewhere);
    EXPECT_TRUE(r.shows("AYUDA INSTALADA")) << r.text();
    EXPECT_FALSE(r.shows("TEXTO DE OTRO LUGAR"));
}
