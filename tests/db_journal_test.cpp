// A delete journal that proves whose it is, and one that cannot be used kept aside
// and told, never dropped in silence nor applied to the wrong database; a new
// database name made once; files a password guards readable by their owner alone;
// no control code of a file or an argument in a message.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "cli_rig.h"
#include "dbfile/journal.h"
#include "dbfile/records.h"
#include "platform/dosfiles.h"
#include "shell/cli/values.h"

namespace {

// GENTE: 200 records, in four blocks of the data file.
void gente(CliRig& r, const std::string& prefix = "PERSONA ") {
    std::vector<std::vector<std::string>> recs;
    for (int i = 1; i <= 200; ++i) recs.push_back({prefix + std::to_string(i), std::to_string(i)});
    r.make("GENTE", "NO_HAY", {"NOMBRE", "NUMERO"}, recs);
}

// A delete of record 1 cut short after its journal and half of the move: the
// journal is whole, the count is still 200 and record 1 is gone, one record twice.
void cut_delete(CliRig& r) {
    dbfile::write_journal(r.pc.files, "GENTE", 1, 200);
    dbfile::move_down(r.pc.files, "GENTE.BDD", 1, 200);
    r.pc.files.close_all();
}

// Runs then() the first time the rig's screen shows text.
std::function<void()> when_shown(DbRig& r, const std::string& text, std::function<void()> then) {
    return [&r, text, then, done = false]() mutable {
        if (!done && r.shows(text)) {
            done = true;
            then();
        }
    };
}

mode_t mode_of(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return 0;
    return st.st_mode & 0777;
}

}  // namespace

TEST(DbJournal, AWholeJournalOfTheDatabaseIsUndoneAsBefore) {
    CliRig r;
    gente(r);
    const std::string bdd = r.file("GENTE.BDD");
    cut_delete(r);
    ASSERT_NE(r.file("GENTE.BDD"), bdd);
    EXPECT_FALSE(std::filesystem::exists(r.dir + "/GENTE.JNT"));   // written whole, then named
    EXPECT_EQ(r.cli({"--check"}), 1);
    EXPECT_NE(r.out.find("queda GENTE.JNL de un borrado interrumpido (se deshace al abrir la base)"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.cli({"--export", "GENTE"}), 0) << r.message();
    EXPECT_TRUE(r.file("GENTE.BDD") == bdd);
    EXPECT_FALSE(std::filesystem::exists(r.dir + "/GENTE.JNL"));
    EXPECT_EQ(r.cli({"--check"}), 0) << r.out;
}

// Each way a journal cannot be trusted: the data stays as the crash left it, the
// journal is kept aside under GENTE.J01, --check and --export say so (status 1)
// until the user removes it, and the full-screen program tells it in a box.
TEST(DbJournal, AJournalThatCannotBeUsedIsKeptAsideAndTold) {
    std::string other_jnl;   // a journal of another database with the same count
    {
        CliRig o;
        gente(o, "OTRA ");
        dbfile::write_journal(o.pc.files, "GENTE", 1, 200);
        o.pc.files.close_all();
        other_jnl = o.file("GENTE.JNL");
    }
    struct Case {
        std::string what;
        std::function<void(CliRig&)> damage;
    };
    auto flip = [](size_t at) {
        return [at](CliRig& r) {
            std::string j = r.file("GENTE.JNL");
            j[at] = static_cast<char>(j[at] ^ 0x10);
            r.write_file("GENTE.JNL", j);
        };
    };
    const Case cases[] = {
        {"truncated",
         [](CliRig& r) {
             const std::string j = r.file("GENTE.JNL");
             r.write_file("GENTE.JNL", j.substr(0, j.size() - 100));
         }},
        {"emptied", [](CliRig& r) { r.write_file("GENTE.JNL", ""); }},
        {"a bit of the header", flip(9)},
        {"a bit of the name", flip(33)},
        {"a bit of the data", flip(32480 + 100)},
        {"padded", [](CliRig& r) { r.write_file("GENTE.JNL", r.file("GENTE.JNL") + std::string(560, ' ')); }},
        {"a link out of the folder",
         [](CliRig& r) {
             const std::string out = r.dir + "/../jnl-out-" + std::to_string(::getpid());
             std::filesystem::copy_file(r.dir + "/GENTE.JNL", out, std::filesystem::copy_options::overwrite_existing);
             std::filesystem::remove(r.dir + "/GENTE.JNL");
             std::filesystem::create_symlink(out, r.dir + "/GENTE.JNL");
         }},
        {"a directory",
         [](CliRig& r) {
             std::filesystem::remove(r.dir + "/GENTE.JNL");
             std::filesystem::create_directory(r.dir + "/GENTE.JNL");
         }},
        {"another database's", [&](CliRig& r) { r.write_file("GENTE.JNL", other_jnl); }},
    };
    for (const Case& c : cases) {
        for (const bool screen : {false, true}) {
            CliRig r;
            gente(r);
            cut_delete(r);
            c.damage(r);
            const std::string bdd = r.file("GENTE.BDD"), ind = r.file("GENTE.IND");
            if (screen) {
                // Chosen in the full-screen program: the box names the database and the kept file.
                bool told = false, menu = false;
                r.face.on_wait = [&] {
                    told = told || (r.shows("UN BORRADO EN GENTE PUDO QUEDAR A MEDIAS") &&
                                    r.shows("DIARIO APARTE: GENTE.J01 (BORRARLO ACEPTA LOS DATOS)"));
                    menu = menu || (told && r.shows("AGREGA REGISTROS"));
                };
                r.k("U").k(key::ENTER).k(key::ENTER).k("R");
                r.go();
                r.face.on_wait = nullptr;
                r.pc.files.unlock_all();
                r.pc.files.close_all();
                EXPECT_TRUE(told) << c.what;
                EXPECT_TRUE(menu) << c.what;   // and then the database, as it is
            } else {
                EXPECT_EQ(r.cli({"--export", "GENTE"}), 1) << c.what;
                EXPECT_TRUE(r.out.empty()) << c.what;
                EXPECT_EQ(r.message(),
                          "GENTE: un borrado pudo quedar a medias y su diario no se puede usar; quedo aparte en "
                          "GENTE.J01 (borrarlo acepta los datos como estan: un registro puede estar dos veces)")
                    << c.what;
            }
            EXPECT_TRUE(r.file("GENTE.BDD") == bdd) << c.what;
            EXPECT_TRUE(r.file("GENTE.IND") == ind) << c.what;
            EXPECT_FALSE(std::filesystem::exists(r.dir + "/GENTE.JNL")) << c.what;
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(r.dir + "/GENTE.J01"))) << c.what;
            // Until the user decides, every look says so.
            EXPECT_EQ(r.cli({"--check", "GENTE"}), 1) << c.what;
            EXPECT_NE(r.out.find("quedo aparte en GENTE.J01 (borrarlo acepta los datos como estan"), std::string::npos)
                << c.what << r.out;
            EXPECT_EQ(r.cli({"--export", "GENTE"}), 1) << c.what;
            std::filesystem::remove_all(r.dir + "/GENTE.J01");
            EXPECT_EQ(r.cli({"--check", "GENTE"}), 0) << c.what << r.out;
            EXPECT_EQ(r.cli({"--export", "GENTE"}), 0) << c.what;
            EXPECT_TRUE(r.file("GENTE.BDD") == bdd) << c.what;
            std::filesystem::remove(r.dir + "/../jnl-out-" + std::to_string(::getpid()));
        }
    }
}

// --check finds the journal unusable first: it keeps it aside and reports it; a
// second one goes to the next free name, the first is never overwritten.
TEST(DbJournal, CheckKeepsAsideToo) {
    CliRig r;
    gente(r);
    cut_delete(r);
    r.write_file("GENTE.JNL", "ZKJNL002 an old layout");
    EXPECT_EQ(r.cli({"--check"}), 1);
    EXPECT_NE(r.out.find("GENTE.JNL no se puede usar (danado, no es un archivo o es de otra base): quedo aparte en "
                         "GENTE.J01"),
              std::string::npos)
        << r.out;
    r.write_file("GENTE.JNL", "another");
    EXPECT_EQ(r.cli({"--export", "GENTE"}), 1);
    EXPECT_EQ(r.file("GENTE.J01"), "ZKJNL002 an old layout");
    EXPECT_EQ(r.file("GENTE.J02"), "another");
}

// A journal cut short while it was written never had a record moved: it is
// removed without a word, the data untouched.
TEST(DbJournal, AJournalCutShortBeforeItsNameIsDroppedSilently) {
    CliRig r;
    gente(r);
    const std::string bdd = r.file("GENTE.BDD");
    r.write_file("GENTE.JNT", "half a journal");
    EXPECT_EQ(r.cli({"--check"}), 1);
    EXPECT_NE(r.out.find("queda GENTE.JNT de un borrado que no llego a empezar"), std::string::npos) << r.out;
    EXPECT_EQ(r.cli({"--export", "GENTE"}), 0) << r.message();
    EXPECT_FALSE(std::filesystem::exists(r.dir + "/GENTE.JNT"));
    EXPECT_TRUE(r.file("GENTE.BDD") == bdd);
}

TEST(DbNewName, TheNameIsClaimedBeforeAnyFileAndOnlyTheOwnerRemovesIt) {
    CliRig r;
    DosFiles other(r.dir);   // another program on the folder
    {
        dbfile::NewName mine(other, "NUEVA");
        ASSERT_TRUE(mine);
        ASSERT_TRUE(std::filesystem::exists(r.dir + "/NUEVA.$$$"));
        // The second creator is refused, makes nothing and removes nothing.
        EXPECT_EQ(r.cli({"--import", "NUEVA", r.put("a.csv", "A\nuno\n"), "--create"}), 1);
        EXPECT_EQ(r.message(), "NUEVA esta en uso: otro programa esta creando esa base; no se creo");
        EXPECT_TRUE(std::filesystem::exists(r.dir + "/NUEVA.$$$"));
        EXPECT_FALSE(std::filesystem::exists(r.dir + "/NUEVA.IND"));
        EXPECT_THROW(dbfile::write_definition(r.s.pc.files, "NUEVA.IND", "NO_HAY", {"", "A"}), BasicError);
        EXPECT_FALSE(std::filesystem::exists(r.dir + "/NUEVA.IND"));
    }
    // Given up: the owner's temporary file went with it; a leftover of a killed
    // creator (no lock) is taken over by the next.
    EXPECT_FALSE(std::filesystem::exists(r.dir + "/NUEVA.$$$"));
    r.write_file("NUEVA.$$$", std::string(5000, 'Z'));
    r.write_file("NUEVA.$$B", std::string(5000, 'Z'));
    EXPECT_EQ(r.cli({"--import", "NUEVA", r.put("a.csv", "A\nuno\n"), "--create"}), 0) << r.message();
    EXPECT_EQ(r.names(), (std::vector<std::string>{"NUEVA.BDD", "NUEVA.IND", "a.csv"}));
    EXPECT_EQ(r.file("NUEVA.BDD").size(), 560u);
    EXPECT_EQ(r.count("NUEVA.IND"), 1.0f);
    // Once made, the next --create is told there is one.
    EXPECT_EQ(r.cli({"--import", "NUEVA", r.put("a.csv", "A\nuno\n"), "--create"}), 2);
    EXPECT_EQ(r.message(), "ya hay una base NUEVA: --create hace una nueva");
}

// CREA BASE claims the name as soon as it is typed: a command line creator that
// comes after the question is refused; one that is making it is told to CREA BASE.
TEST(DbNewName, CreaBaseAndTheCommandLineMakeANameOnce) {
    {
        CliRig r;
        int status = -1;
        std::string said;
        r.face.on_wait = when_shown(r, "NO AGREGA CONTRASE", [&] {
            status = r.cli({"--import", "NUEVA", r.put("a.csv", "A\nuno\n"), "--create"});
            said = r.message();
        });
        r.k("C").line("1").line("nombre").k("A").line("nueva").k("A").k("N");
        r.go();
        r.face.on_wait = nullptr;
        EXPECT_EQ(status, 1);
        EXPECT_EQ(said, "NUEVA esta en uso: otro programa esta creando esa base; no se creo");
        EXPECT_EQ(r.names(), (std::vector<std::string>{"NUEVA.IND", "a.csv"}));
        EXPECT_EQ(r.cli({"--list"}), 0);
        EXPECT_EQ(r.out, "NUEVA\t1 campo\t0 registros\tsin clave\tNOMBRE\n");
    }
    {
        CliRig r;
        DosFiles other(r.dir);
        dbfile::NewName theirs(other, "NUEVA");
        r.k("C").line("1").line("nombre").k("A").line("nueva").k("A");
        r.go();
        EXPECT_TRUE(r.shows("ESA BASE DE DATOS ESTA EN USO")) << r.text();
        EXPECT_FALSE(std::filesystem::exists(r.dir + "/NUEVA.IND"));
        EXPECT_TRUE(std::filesystem::exists(r.dir + "/NUEVA.$$$"));   // theirs, not removed
    }
}

TEST(DbModes, APasswordMakesTheFilesTheOwnersAlone) {
    const mode_t before = ::umask(022);
    {
        CliRig r;
        r.make("CON", "CLAVE", {"NOMBRE"});
        r.make("SIN", "NO_HAY", {"NOMBRE"});
        EXPECT_EQ(mode_of(r.dir + "/CON.IND"), 0600u);
        EXPECT_EQ(mode_of(r.dir + "/SIN.IND"), 0644u);
        // The data file the first add makes takes the definition's.
        dbfile::RecordWriter w(r.s.pc.files, "CON.BDD", 0);
        w.add(DbRig::record({"ANA"}));
        w.finish();
        dbfile::RecordWriter v(r.s.pc.files, "SIN.BDD", 0);
        v.add(DbRig::record({"ANA"}));
        v.finish();
        EXPECT_EQ(mode_of(r.dir + "/CON.BDD"), 0600u);
        EXPECT_EQ(mode_of(r.dir + "/SIN.BDD"), 0644u);
        // Made again over an older one readable by anyone: its data file too.
        r.make("SIN", "OTRA", {"NOMBRE"});
        EXPECT_EQ(mode_of(r.dir + "/SIN.IND"), 0600u);
        EXPECT_EQ(mode_of(r.dir + "/SIN.BDD"), 0600u);
        // A delete's journal is read by whoever reads the data.
        r.make("CON", "CLAVE", {"NOMBRE"}, {{"ANA"}, {"EVA"}, {"LIA"}});
        ::chmod((r.dir + "/CON.BDD").c_str(), 0600);
        dbfile::write_journal(r.s.pc.files, "CON", 1, 3);
        EXPECT_EQ(mode_of(r.dir + "/CON.JNL"), 0600u);
    }
    {
        CliRig r;   // through the menus, with a password
        r.k("C").line("1").line("nombre").k("A").line("clave").k("A").k("A").line("x").line("x");
        r.go();
        EXPECT_EQ(mode_of(r.dir + "/CLAVE.IND"), 0600u);
    }
    ::umask(before);
}

TEST(CliShown, NoControlCodeOfAFileOrAnArgumentInAMessage) {
    EXPECT_EQ(cli::shown("A\x1b]0;X\x07\x1b[2J\xc2\x9b" "B\xff"), "AU+001B]0;XU+0007U+001B[2JU+009BB0xFF");
    EXPECT_EQ(cli::shown("año"), "año");
    EXPECT_EQ(cli::shown_cp(std::string("A\x1b\x7f\xa4", 4)), "AU+001BU+007Fñ");
    CliRig r;
    // A comma as well, so the header's one semicolon does not make it the separator.
    const std::string f = r.put("a.csv", "NOMBRE\x1b]0;HOLA\x07\x1b[2J,CIUDAD\nuno,dos\n");
    EXPECT_EQ(r.cli({"--import", "NUEVA", f, "--create"}), 2);
    EXPECT_EQ(r.message().find('\x1b'), std::string::npos) << r.message();
    EXPECT_NE(r.message().find("(NOMBREU+001B]0;HOLAU+0007U+001B[2J)"), std::string::npos) << r.message();
    EXPECT_EQ(r.cli({"--import", "NUEVA", r.dir + "/no\x1b[2J.csv"}), 2);
    EXPECT_EQ(r.message(), "no hay una base NUEVA en esta carpeta");
    r.make("NUEVA", "NO_HAY", {"A"});
    EXPECT_EQ(r.cli({"--import", "NUEVA", r.dir + "/no\x1b[2J.csv"}), 2);
    EXPECT_EQ(r.message().find('\x1b'), std::string::npos) << r.message();
    // Names read from a damaged definition.
    r.make("ROTA", "NO_HAY", {"AB"});
    std::string ind = r.file("ROTA.IND");
    ind[514] = '\x1b';
    r.write_file("ROTA.IND", ind);
    EXPECT_EQ(r.cli({"--list"}), 0);
    EXPECT_NE(r.out.find("ROTA\t1 campo\t0 registros\tsin clave\tU+001BB\n"), std::string::npos) << r.out;
}

TEST(CliSmaller, TrueMessagesForADataFileOutOfTheFolderAndAnEmptyName) {
    CliRig r;
    r.make("GENTE", "NO_HAY", {"NOMBRE"}, {{"ANA"}});
    const std::string out = r.dir + "/../bdd-out-" + std::to_string(::getpid());
    std::filesystem::rename(r.dir + "/GENTE.BDD", out);
    std::filesystem::create_symlink(out, r.dir + "/GENTE.BDD");
    EXPECT_EQ(r.cli({"--check"}), 1);
    EXPECT_NE(r.out.find("GENTE.BDD existe pero no se puede usar"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("no existe y"), std::string::npos) << r.out;
    EXPECT_EQ(r.cli({"--export", "GENTE"}), 1);
    EXPECT_EQ(r.message(), "GENTE: no se puede abrir: archivo danado o que no se puede usar (error 75)");
    std::filesystem::remove(out);
    EXPECT_EQ(r.cli({"--import", "OTRA", r.put("a.csv", "A,,C\n1,2,3\n"), "--create"}), 2);
    EXPECT_EQ(r.message(), r.dir + "/a.csv: linea 1, columna 2 (): nombre de campo vacio");
    EXPECT_EQ(r.cli({"--import", "OTRA", r.put("a.csv", "A,  ,C\n1,2,3\n"), "--create"}), 2);
    EXPECT_EQ(r.message(), r.dir + "/a.csv: linea 1, columna 2 (  ): nombre de campo vacio");
    EXPECT_FALSE(std::filesystem::exists(r.dir + "/OTRA.IND"));
}

// A definition that makes no sense is found when the database is chosen, not at
// its first operation.
TEST(DbChoose, ADamagedDefinitionIsToldWhenChosen) {
    CliRig r;
    r.make("GENTE", "NO_HAY", {"NOMBRE"}, {{"ANA"}});
    std::string ind = r.file("GENTE.IND");
    ind.replace(128, 4, dbfile::number_bytes(15));
    r.write_file("GENTE.IND", ind);
    bool menu = false;
    r.face.on_wait = [&] { menu = menu || r.shows("AGREGA REGISTROS"); };
    r.k("U").k(key::ENTER);
    r.go();
    EXPECT_TRUE(r.shows("ANOTE ESTE NUMERO:  75")) << r.text();
    EXPECT_FALSE(menu);
}
