// Choosing a database, its password, the database menu and adding records.
#include <gtest/gtest.h>

#include "db_rig.h"

namespace {
// Plays whole sessions from the main menu and checks three things: the screen they end on, the
// database left chosen in the state, and the records and count in its files. Databases and help
// files must exist and the keys must be queued before go() runs. Many tests use two rigs: one
// stops inside a dialog to look at it, the other carries on to the result. This menu line serves
// as the sign that the database menu is open.
const std::string DBMENU_TEXT = "AGREGA REGISTROS";
}

TEST(DbOpen, WithoutPasswordStraightToTheDatabaseMenu) {
    DbRig r;
    // NO_HAY in the place of the password means that there is none, so picking the database leads
    // on without a question.
    r.make("CLIENTES", "NO_HAY", {"NOMBRE"});
    r.k("U").k(key::ENTER);
    r.go();
    EXPECT_TRUE(r.shows(DBMENU_TEXT)) << r.text();
    EXPECT_EQ(r.s.st.INDFILE, "CLIENTES.IND");
    EXPECT_EQ(r.s.st.BASENAME, "CLIENTES");
}

TEST(DbOpen, WrongPasswordIsAskedAgainAndHeldOnceRight) {
    DbRig r;
    r.make("AMIGOS", "CLAVE1", {"NOMBRE"});
    r.k("U").k(key::ENTER).line("clave2");
    r.go();
    EXPECT_TRUE(r.shows("INGRESE LA CLAVE DE ACCESO")) << r.text();
    EXPECT_GE(r.face.tones.size(), 8u);   // the warning tune twice
    // The database is already entered as chosen while its password is still being asked.
    EXPECT_EQ(r.s.st.INDFILE, "AMIGOS.IND");

    DbRig q;
    q.make("AMIGOS", "CLAVE1", {"NOMBRE"});
    // The password is stored in capitals and typed in small letters, and still matches. After R, a
    // single U returns to the database menu, with neither the list nor the question in between.
    q.k("U").k(key::ENTER).line("clave1").k("R").k("U");
    q.go();
    EXPECT_TRUE(q.shows(DBMENU_TEXT)) << q.text();
    EXPECT_FALSE(q.shows("INGRESE LA CLAVE"));
}

TEST(DbOpen, AnEmptyPasswordGivesUpTheDatabase) {
    DbRig r;
    r.make("AMIGOS", "CLAVE1", {"NOMBRE"});
    // The first ENTER picks the database, the second answers the password question with nothing.
    r.k("U").k(key::ENTER).k(key::ENTER);
    r.go();
    EXPECT_TRUE(r.shows("MENU PRINCIPAL")) << r.text();
    // Both the file name and the typed password are cleared, so no half-opened database stays
    // chosen.
    EXPECT_EQ(r.s.st.INDFILE, "");
    EXPECT_EQ(r.s.st.ENTEREDKEY, "");
}

TEST(DbOpen, ChangingDatabaseAsksTheNewPasswordAndKeepsTheOldOneOnEsc) {
    DbRig r;
    r.make("AMIGOS", "NO_HAY", {"NOMBRE"});
    r.make("BANCO", "CLAVE1", {"NOMBRE"});
    // DOWN moves from AMIGOS to BANCO in the list. Having AMIGOS open does not spare the user the
    // password of BANCO.
    r.k("U").k(key::ENTER).k("C").k(key::DOWN).k(key::ENTER);
    r.go();
    EXPECT_TRUE(r.shows("INGRESE LA CLAVE DE ACCESO")) << r.text();

    DbRig q;
    q.make("AMIGOS", "NO_HAY", {"NOMBRE"});
    // ESC leaves the list without a pick, and U then goes straight to the menu of the database
    // chosen before.
    q.k("U").k(key::ENTER).k("C").k(key::ESC).k("U");
    q.go();
    EXPECT_TRUE(q.shows(DBMENU_TEXT)) << q.text();
    EXPECT_EQ(q.s.st.BASENAME, "AMIGOS");   // the database that stays chosen keeps its name
}

TEST(DbAdd, RecordsAreWrittenAndCountedOneByOne) {
    DbRig r;
    r.make("AMIGOS", "NO_HAY", {"NOMBRE", "TELEFONO"});
    r.k("U").k(key::ENTER).k("A");
    r.go();
    // Labels at rows 12..13 (row 11 + k), the title names record 1.
    EXPECT_EQ(r.row(12).substr(0, 15), "NOMBRE-------->");
    EXPECT_EQ(r.row(13).substr(0, 15), "TELEFONO------>");
    EXPECT_TRUE(r.shows("ESC CANCELA REGISTRO  1")) << r.text();
    EXPECT_TRUE(r.shows("AMIGOS.IND"));

    DbRig q;
    q.make("AMIGOS", "NO_HAY", {"NOMBRE", "TELEFONO"});
    // A line answers each field and A accepts the record, which opens the form for the next one.
    // The second record leaves its telephone empty.
    q.k("U").k(key::ENTER).k("A").line("ana").line("555").k("A").line("luis").line("").k("A");
    q.go();
    EXPECT_TRUE(q.shows("ESC CANCELA REGISTRO  3")) << q.text();
    EXPECT_EQ(q.count("AMIGOS.IND"), 2);
    EXPECT_EQ(q.slot("AMIGOS.BDD", 1), DbRig::record({"ANA", "555"}));
    EXPECT_EQ(q.slot("AMIGOS.BDD", 2), DbRig::record({"LUIS"}));
    // The form for record 3 is open at this point, but nothing is written for it until it is
    // accepted.
    EXPECT_EQ(q.file("AMIGOS.BDD").size(), 2u * 560);
    EXPECT_EQ(q.slot("AMIGOS.BDD", 1).substr(0, 40), "ANA" + std::string(37, ' '));
}

TEST(DbAdd, RejectingShowsTheSameRecordAgainAndEscKeepsWhatWasWritten) {
    DbRig r;
    r.make("AMIGOS", "NO_HAY", {"NOMBRE"}, {{"ANA"}});
    r.k("U").k(key::ENTER).k("A").line("luis").k("R");
    r.go();
    EXPECT_TRUE(r.shows("ESC CANCELA REGISTRO  2")) << r.text();
    // The rejected record was never counted, which is why the form shows number 2 again.
    EXPECT_EQ(r.count("AMIGOS.IND"), 1);

    DbRig q;
    q.make("AMIGOS", "NO_HAY", {"NOMBRE"}, {{"ANA"}});
    // ESC comes in the form for record 3, after record 2 has been accepted and written.
    q.k("U").k(key::ENTER).k("A").line("luis").k("A").k(key::ESC);
    q.go();
    EXPECT_TRUE(q.shows("MENU PRINCIPAL")) << q.text();
    EXPECT_EQ(q.count("AMIGOS.IND"), 2);
    EXPECT_EQ(q.slot("AMIGOS.BDD", 2), DbRig::record({"LUIS"}));
    EXPECT_EQ(q.s.st.INDFILE, "AMIGOS.IND");   // still chosen
}

TEST(DbAdd, FourteenFieldsStartAtRowFive) {
    std::vector<std::string> names;
    for (int k = 1; k <= 14; ++k) names.push_back("CAMPO" + std::to_string(k));
    names[0] = "ABCDEFGHIJKL";   // twelve characters: two dashes
    DbRig r;
    r.make("GRANDE", "NO_HAY", names);
    r.k("U").k(key::ENTER).k("A");
    r.go();
    // Field k stands on row 5 + k here, so the fourteenth is on row 19. With two fields it was row
    // 11 + k.
    EXPECT_EQ(r.row(6).substr(0, 15), "ABCDEFGHIJKL-->");
    EXPECT_EQ(r.row(19).substr(0, 15), "CAMPO14------->");
}

// A minute without keys in the database menu: the saver, then the main menu, and
// the database (with its password) is still the chosen one.
TEST(DbOpen, IdleDatabaseMenuGoesThroughTheSaverAndKeepsTheDatabase) {
    DbRig r;
    r.make("AMIGOS", "CLAVE1", {"NOMBRE"});
    r.k("U").k(key::ENTER).line("clave1");
    // 61 seconds pass the one-minute limit, and the space then ends the saver.
    r.face.pause(61'000).key(" ");
    r.go();
    EXPECT_TRUE(r.shows("MENU PRINCIPAL")) << r.text();
    EXPECT_EQ(r.s.st.INDFILE, "AMIGOS.IND");

    DbRig q;
    q.make("AMIGOS", "CLAVE1", {"NOMBRE"});
    q.k("U").k(key::ENTER).line("clave1");
    q.face.pause(61'000).key(" ");
    q.k("U");
    q.go();
    EXPECT_TRUE(q.shows(DBMENU_TEXT)) << q.text();
    // The saver must not drop the password already given, or U would ask for it again.
    EXPECT_FALSE(q.shows("INGRESE LA CLAVE"));
}

// Forms run without a title of their own show none, whatever the dialog before
// them left behind ("ELIJA" of the list).
TEST(DbForms, FormsWithoutATitleOfTheirOwnShowNone) {
    struct Case {
        const char* what;
        const char* password;
        const char* keys;
        int top;   // the form's top frame line
    };
    // The string with the escape is split in two because C is a hexadecimal digit: written
    // together, \x1bC would be read as one character code.
    const Case cases[] = {
        {"count after the list left without a pick", "NO_HAY", "U\x1b" "C", 10},
        {"password after the list", "CLAVE1", "U\r", 10},
        {"search field number after the list", "NO_HAY", "U\rB", 10},
        {"modify number after the list", "NO_HAY", "U\rM", 6},
    };
    for (const Case& c : cases) {
        DbRig r;
        r.make("AMIGOS", c.password, {"NOMBRE"}, {{"EVA"}});
        for (const char* k = c.keys; *k; ++k)
            r.k(*k == '\x85' ? key::F11 : std::string(1, *k));   // one key a wait
        r.go();
        const std::string top = r.row(c.top);
        // Finding the frame corner first proves that the form is drawn on this row; otherwise the
        // missing bracket below would prove nothing.
        EXPECT_NE(top.find("╔"), std::string::npos) << c.what << "\n" << r.text();
        EXPECT_EQ(top.find("["), std::string::npos) << c.what << "\n" << r.text();
    }
}

// F1 on each screen of the databases opens the help of that screen.
TEST(DbForms, EachScreenHasItsHelp) {
    struct Case {
        const char* where;
        const char* keys;   // one key a wait, then F1
        const char* topic;
    };
    // In the key strings \r is ENTER and \x85 stands for F11, which opens the calculator. The
    // empty string presses F1 at once in the main menu.
    const Case cases[] = {
        {"count", "C", "ITEMS"},
        {"names", "C1\r", "NOMBREITEMS"},
        {"base name", "C1\rnombre\rA", "NOMBREARCHIVO"},
        {"password question", "C1\rnombre\rAotra\rA", "NOMBREARCHIVO"},
        {"database menu", "U\r", "USA"},
        {"record form", "U\rA", "USA"},
        {"listing destination", "U\rL", "USA"},
        {"listing speed", "U\rLP", "VELOCIDAD"},
        {"search field number", "U\rB", "USA"},
        {"search text", "U\rB1\r", "USA"},
        {"modify number", "U\rM", "USA"},
        {"delete number", "U\rE\r", "USA"},
        {"main menu", "", "PPAL"},
        {"calculator", "\x85", "CALCU"},
        {"password of a protected database", "U\r", "PPAL"},
    };
    std::string help;
    // Every topic gets a text carrying its own name, so help opened for the wrong screen cannot
    // pass.
    for (const char* t :
         {"PPAL", "USA", "ITEMS", "NOMBREITEMS", "NOMBREARCHIVO", "VELOCIDAD", "CALCU"})
        help += std::string(":") + t + "\r\nAYUDA DE " + t + "\r\n~~\r\n";
    for (const Case& c : cases) {
        DbRig r;
        // Both rows with topic PPAL get a protected database. It matters only to the password row,
        // as the other never opens the database. The std::string makes this a comparison of text
        // and not of pointers.
        r.make("AMIGOS", c.topic == std::string("PPAL") ? "CLAVE" : "NO_HAY", {"NOMBRE"}, {{"EVA"}});
        r.write_file("VELMIR.HLP", help);
        for (const char* k = c.keys; *k; ++k)
            r.k(*k == '\x85' ? key::F11 : std::string(1, *k));
        r.k(key::F1);
        r.go();
        // The blank after the topic makes the whole name match, not just the beginning of a longer
        // one.
        EXPECT_TRUE(r.shows(std::string("AYUDA DE ") + c.topic + " ")) << c.where << "\n" << r.text();
    }
}
