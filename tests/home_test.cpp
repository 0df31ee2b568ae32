// What every way back to the main menu leaves behind: no saved window, no open
// file, the standard colour, and the chosen database still chosen.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include "db_rig.h"

namespace {

// Entries on the window stack (-1 when the chain is broken).
int saved_windows(const WindowStore& w) {
    int pos = 0, n = 0;
    for (;;) {
        const unsigned next = w[pos + 8] | (w[pos + 9] << 8);
        if (next == 0) return n;
        if (next <= static_cast<unsigned>(pos) || next + 10 > w.size()) return -1;
        ++n;
        pos = static_cast<int>(next);
    }
}

bool at_home(const DbRig& r) {
    return r.s.st.HEADERTITLE == "BASE DE DATOS PERSONAL - MENU PRINCIPAL" &&
           r.row(11).find("» USA BASE") != std::string::npos &&
           r.row(23).find("HORA :") != std::string::npos;
}

struct Way {
    const char* what;
    const char* seen;   // shown at some wait on the way: the path was really walked
    std::function<void(DbRig&)> keys;
};

// Three people in two cities, a second database with a password, and help texts.
void people(DbRig& r) {
    r.make("GENTE", "NO_HAY", {"NOMBRE", "CIUDAD"},
           {{"ANA", "LIMA"}, {"LUIS", "CUSCO"}, {"EVA", "LIMA"}});
    r.make("SECRETO", "CLAVE", {"DATO"}, {{"UNO"}});
    r.pc.files.close_all();
    std::string help;
    for (const char* t : {"PPAL", "USA", "CALCU"})
        help += std::string(":") + t + "\r\nAYUDA DE " + t + "\r\n~~\r\n";
    r.write_file("VELMIR.HLP", help);
}

}  // namespace

// One user session walks every dialog, accessory and way out of each operation;
// each time the main menu waits again nothing is left over from the way there.
TEST(Home, EveryWayBackLeavesNoWindowNoFileAndTheStandardColour) {
    using namespace key;
    const Way ways[] = {
        {"a wrong key and its message", "UTILICE SOLAMENTE", [](DbRig& r) { r.k("Z").k(ENTER); }},
        {"help", "AYUDA DE PPAL", [](DbRig& r) { r.k(F1).k(PGDN).k(ESC); }},
        {"calculator, its pop-ups, key list, help and diary", "MENSAJE : [",
         [](DbRig& r) {
             r.k(F11).k("2").k("+").k("M").k("+").k("F").k(ESC).k("m").k(ESC).k(F1).k(ESC);
             r.k(F12).k(ENTER).t("nota").k(ENTER).k(ESC).k("R").k("M").k("C").k(ESC);
         }},
        {"diary, its note dialog and the calculator", "CALCULADORA",
         [](DbRig& r) {
             r.k(F12).k(ENTER).t("hola").k(ENTER).k(RIGHT).k(ENTER).k(ESC);
             r.k(F11).k("4").k(ESC).k(PGDN).k(ESC);
         }},
        {"about box", "ZUNDO", [](DbRig& r) { r.k("A").k(ENTER); }},
        {"create: Esc in the count", "ITEMS:", [](DbRig& r) { r.k("C").k(ESC); }},
        {"create: count 0", "ITEMS:", [](DbRig& r) { r.k("C").k(ENTER); }},
        {"create: count too big, then Esc in the names", "MAXIMO 14",
         [](DbRig& r) { r.k("C").line("20").k(ENTER).line("1").k(ESC); }},
        {"create: names rejected, then Esc", "PEDIDO DE CONFIRMACION",
         [](DbRig& r) { r.k("C").line("1").line("x").k("R").k(ESC); }},
        {"create: existing name, Esc in the choice box", "YA EXISTE",
         [](DbRig& r) { r.k("C").line("1").line("x").k("A").line("gente").k("A").k(ESC); }},
        {"create: idle time-out of the password question", "NO AGREGA",
         [](DbRig& r) {
             r.k("C").line("1").line("x").k("A").line("nueva").k("A").idle(61'000).k("X");
         }},
        {"create: a whole database", "RE-INGRESE",
         [](DbRig& r) {
             r.k("C").line("1").line("x").k("A").line("nueva").k("A").k("A");
             r.line("ab").line("ab");
         }},
        {"open: the list left without a choice", "SECRETO", [](DbRig& r) { r.k("U").k(ESC); }},
        {"open: password left empty", "CLAVE",
         [](DbRig& r) { r.k("U").k(DOWN).k(DOWN).k(ENTER).k(ESC).k(ENTER); }},
        {"open and back from the database menu", "RETROCEDE A MENU PRINCIPAL",
         [](DbRig& r) { r.k("U").k(ENTER).k("R"); }},
        {"add: a record, then Esc", "PEDIDO DE CONFIRMACION",
         [](DbRig& r) { r.k("U").k("A").line("rosa").line("ica").k("A").k(ESC); }},
        {"add: help and the accessories in a field, then the record", "AYUDA DE USA",
         [](DbRig& r) {
             r.k("U").k("A").k(F1).k(ESC).k(F12).k(ENTER).t("x").k(ENTER).k(ESC);
             r.k(F11).k("3").k("+").k("I").k(ENTER).line("ica").k("A").k(ESC);
         }},
        {"search: a match, then Esc", "CIUDAD : LIMA",
         [](DbRig& r) { r.k("U").k("B").line("2").line("lima").k(ENTER).k(ESC); }},
        {"search: no match, a field out of range, then Esc", "ENTRE 1 Y",
         [](DbRig& r) {
             r.k("U").k("B").line("1").line("zzz").k(ENTER).line("9").k(ENTER).k(ESC);
         }},
        {"modify: a record, then the number form left", "MODIFICACION",
         [](DbRig& r) { r.k("U").k("M").line("1").k(ENTER).k(ENTER).k("A").k("R"); }},
        {"modify: Esc in the record", "MODIFICACION",
         [](DbRig& r) { r.k("U").k("M").line("2").k(ESC); }},
        {"delete: the warning, rejected, out of range, then a record", "BASE REORDENADA",
         [](DbRig& r) {
             r.k("U").k("E").k(ENTER).line("2").k("R").line("9").k(ENTER).line("2").k("A");
             r.k(ENTER).k("R");
         }},
        {"delete: Esc", "ADVERTENCIA", [](DbRig& r) { r.k("U").k("E").k(ENTER).k(ESC); }},
        {"listing on the screen", "PRESIONE UNA TECLA",
         [](DbRig& r) { r.k("U").k("L").k("P").k("4").k(ENTER).k("R"); }},
        {"listing menus left", "CONTINUO",
         [](DbRig& r) { r.k("U").k("L").k("P").k("R").k("L").k("R").k("R"); }},
        {"listing on the printer", "IMPRESORA", [](DbRig& r) { r.k("U").k("L").k("I"); }},
        {"change of database left without a choice", "ELIJA",
         [](DbRig& r) { r.k("U").k("C").k(ESC); }},
        {"change to the protected database", "SECRETO",
         [](DbRig& r) { r.k("U").k("C").k(DOWN).k(DOWN).k(ENTER).line("clave").k("R"); }},
        {"back into it: the password is held", "USO DE BASE", [](DbRig& r) { r.k("U").k("R"); }},
        {"and back to the first", "ELIJA", [](DbRig& r) { r.k("U").k("C").k(ENTER).k("R"); }},
        {"idle time-out of the database menu", "USO DE BASE",
         [](DbRig& r) { r.k("U").idle(61'000).k("X"); }},
        {"idle time-out of the main menu", "", [](DbRig& r) { r.idle(61'000).k("X"); }},
    };
    DbRig r;
    people(r);
    std::string seen;
    bool hit = false;
    r.face.on_wait = [&] { hit = hit || r.shows(seen); };
    bool chosen = false;
    for (const Way& w : ways) {
        seen = w.seen;
        hit = false;
        w.keys(r);
        EXPECT_TRUE(r.go()) << w.what;
        EXPECT_TRUE(hit) << w.what << ": never showed " << w.seen;
        ASSERT_TRUE(at_home(r)) << w.what << "\n" << r.text();
        EXPECT_EQ(saved_windows(r.s.store), 0) << w.what;
        EXPECT_EQ(r.pc.files.open_count(), 0) << w.what;
        EXPECT_EQ(r.pc.screen.color_attr(), 0x07) << w.what;
        EXPECT_FALSE(r.s.st.CALCOPEN) << w.what;
        EXPECT_FALSE(r.s.st.DIARYOPEN) << w.what;
        // Once chosen, a database stays chosen whichever way leads home.
        chosen = chosen || !r.s.st.INDFILE.empty();
        if (chosen) {
            EXPECT_NE(r.s.st.INDFILE, "") << w.what;
        }
    }
    // What the walk did on the way.
    EXPECT_EQ(r.count("NUEVA.IND"), 0);
    EXPECT_EQ(r.count("GENTE.IND"), 4);   // two added, one deleted
    EXPECT_EQ(r.slot("GENTE.BDD", 4), DbRig::record({"3", "ICA"}));
    EXPECT_FALSE(r.file("INDICE.VLX").empty());
    EXPECT_FALSE(r.face.printed.empty());
    EXPECT_EQ(r.s.st.INDFILE, "GENTE.IND");   // still chosen after every way home
}

// An error deep inside an accessory or a listing: its number is shown, the
// windows opened on the way close, everything is reset, and the program works.
TEST(Home, AnErrorDeepInsideShowsItsNumberClosesTheWindowsAndStartsAgain) {
    using namespace key;
    struct Case {
        const char* what;
        const char* number;
        const char* arm;   // the fault is armed when this shows
        std::function<void(DbRig&)> keys;
        std::function<void(DbRig&)> fault = [](DbRig& r) { r.faults.fail_op(1, EIO); };
    };
    auto disk_full = [](DbRig& r) { r.faults.fail_op(1, ENOSPC); };
    const Case cases[] = {
        {"help of the calculator of a form field", "62", "",
         [](DbRig& r) { r.k("U").k(ENTER).k("A").k(F11).k("2").k(F1); }},
        {"note of the diary of a form field", "61", "MENSAJE : [",
         [](DbRig& r) { r.k("U").k(ENTER).k("A").k(F12).k(ENTER).t("hola").k(ENTER); },
         disk_full},
        {"note of the diary of the calculator of a form field", "61", "MENSAJE : [",
         [](DbRig& r) {
             r.k("U").k(ENTER).k("A").k(F11).k(F12).k(ENTER).t("hola").k(ENTER);
         },
         disk_full},
        {"search listing", "57", "ITEM",
         [](DbRig& r) { r.k("U").k(ENTER).k("B").line("1").line("ana"); }},
        {"screen listing", "57", "CONTINUO",
         [](DbRig& r) { r.k("U").k(ENTER).k("L").k("P").k("4"); }},
        {"printer listing", "25", "IMPRESORA",
         [](DbRig& r) { r.k("U").k(ENTER).k("L").k("I"); },
         [](DbRig& r) { r.face.printer_error = 25; }},
    };
    for (const Case& c : cases) {
        DbRig r;
        people(r);
        // The help of the calculator is a section that never ends.
        r.write_file("VELMIR.HLP", ":USA\r\nAYUDA DE USA\r\n~~\r\n:CALCU\r\nROTA\r\n");
        bool armed = false, shown = false;
        const std::string message = std::string("ANOTE ESTE NUMERO:  ") + c.number;
        r.face.on_wait = [&] {
            if (!armed && *c.arm && r.shows(c.arm)) {
                armed = true;
                c.fault(r);
            }
            shown = shown || r.shows(message);
        };
        c.keys(r);
        r.k(ENTER);   // the message acknowledged
        EXPECT_TRUE(r.go()) << c.what;
        EXPECT_TRUE(shown) << c.what << "\n" << r.text();
        ASSERT_TRUE(at_home(r)) << c.what << "\n" << r.text();
        EXPECT_EQ(saved_windows(r.s.store), 0) << c.what;
        EXPECT_FALSE(r.s.st.CALCOPEN) << c.what;
        EXPECT_FALSE(r.s.st.DIARYOPEN) << c.what;
        EXPECT_EQ(r.s.st.INDFILE, "") << c.what;
        EXPECT_EQ(r.pc.files.open_count(), 0) << c.what;
        // And it works again: both accessories open, and so does the database.
        r.face.printer_error = 0;
        r.face.on_wait = nullptr;
        r.k(F11).k(F12).k(ESC).k(ESC).k("U").k(ENTER).k("R");
        bool calc = false, diary = false, menu = false;
        r.face.on_wait = [&] {
            calc = calc || r.shows("CALCULADORA");
            diary = diary || r.shows("MENSAJE") || r.s.st.DIARYOPEN;
            menu = menu || r.shows("USO DE BASE");
        };
        EXPECT_TRUE(r.go()) << c.what;
        EXPECT_TRUE(calc && diary && menu) << c.what << calc << diary << menu;
        EXPECT_TRUE(at_home(r)) << c.what << "\n" << r.text();
        EXPECT_EQ(saved_windows(r.s.store), 0) << c.what;
    }
}

// "/B" gives the screen back as it found it and ends with nothing saved, however
// the search ends: after the list, without a match, without a pick, without the
// password, and after an error and the restart it brings.
TEST(Home, TheSearchSwitchEndsWithTheScreenItFoundAndNothingSaved) {
    using namespace key;
    struct Case {
        const char* tail;
        std::function<void(DbRig&)> keys;
        bool error = false;
    };
    const Case cases[] = {
        {"/B2LIMA", [](DbRig& r) { r.k(ENTER).k("X"); }},
        {"/B1ZZZ", [](DbRig& r) { r.k(ENTER).k(ENTER); }},
        {"/B1ANA", [](DbRig& r) { r.k(ESC); }},
        {"/B1UNO", [](DbRig& r) { r.k(DOWN).k(ENTER).k(ESC).k(ENTER); }},
        {"/B1UNO",   // the calculator and its diary from the password field
         [](DbRig& r) {
             r.k(DOWN).k(ENTER).k(F11).k(F12).k(ESC).k(ESC).line("clave").k("X");
         }},
        {"/B1ANA", [](DbRig& r) { r.k(ENTER).k(ENTER).k(ESC); }, true},
    };
    for (const Case& c : cases) {
        DbRig r;
        people(r);
        r.pc.screen.locate(1, 1);
        r.pc.screen.print("ANTES", false);
        const std::string before = r.text();
        r.s.tail = c.tail;
        // on_wait reads both while the program runs, after the block below.
        bool shown = false, armed = false;
        if (c.error) {
            // The data file fails as soon as the database is picked.
            r.face.on_wait = [&] {
                if (!armed && r.shows("ELIJA")) {
                    armed = true;
                    r.faults.fail_op(3, EIO);
                }
                shown = shown || r.shows("ANOTE ESTE NUMERO:  57");
            };
        }
        c.keys(r);
        EXPECT_FALSE(r.go()) << c.tail << "\n" << r.text();   // the program ended
        EXPECT_EQ(c.error, shown) << c.tail;
        EXPECT_EQ(r.text(), before) << c.tail;
        EXPECT_EQ(saved_windows(r.s.store), 0) << c.tail;
    }
}

// A screen that waits for the user sleeps between clock seconds: fifty idle
// seconds cost at most about one wait a second on every waiting screen.
TEST(Home, NoWaitingScreenSpins) {
    using namespace key;
    struct Case {
        const char* screen;
        std::function<void(DbRig&)> to, from;
    };
    const Case cases[] = {
        {"main menu", [](DbRig&) {}, [](DbRig&) {}},
        {"wrong-key message", [](DbRig& r) { r.k("Z"); }, [](DbRig& r) { r.k(ENTER); }},
        {"about box", [](DbRig& r) { r.k("A"); }, [](DbRig& r) { r.k(ENTER); }},
        {"help", [](DbRig& r) { r.k(F1); }, [](DbRig& r) { r.k(ESC); }},
        {"calculator", [](DbRig& r) { r.k(F11); }, [](DbRig& r) { r.k(ESC); }},
        {"calculator memory", [](DbRig& r) { r.k(F11).k("M"); }, [](DbRig& r) { r.k(ESC).k(ESC); }},
        {"calculator key list", [](DbRig& r) { r.k(F11).k("m"); },
         [](DbRig& r) { r.k(ESC).k(ESC); }},
        {"calendar", [](DbRig& r) { r.k(F12); }, [](DbRig& r) { r.k(ESC); }},
        {"note", [](DbRig& r) { r.k(F12).k(ENTER); }, [](DbRig& r) { r.k(ESC).k(ESC); }},
        {"file list", [](DbRig& r) { r.k("U"); }, [](DbRig& r) { r.k(ESC); }},
        {"password form", [](DbRig& r) { r.k("U").k(DOWN).k(ENTER); },
         [](DbRig& r) { r.k(ENTER); }},
        {"database menu", [](DbRig& r) { r.k("U").k(ENTER); }, [](DbRig& r) { r.k("R"); }},
        {"record form", [](DbRig& r) { r.k("U").k(ENTER).k("A"); }, [](DbRig& r) { r.k(ESC); }},
        {"confirmation", [](DbRig& r) { r.k("U").k(ENTER).k("A").line("a").line("b"); },
         [](DbRig& r) { r.k("R").k(ESC); }},
        {"choice box", [](DbRig& r) { r.k("C").line("1").line("x").k("A").line("gente").k("A"); },
         [](DbRig& r) { r.k(ESC); }},
        {"delete warning", [](DbRig& r) { r.k("U").k(ENTER).k("E"); },
         [](DbRig& r) { r.k(ENTER).k(ESC); }},
        {"search listing", [](DbRig& r) { r.k("U").k(ENTER).k("B").line("2").line("lima"); },
         [](DbRig& r) { r.k(ENTER).k(ESC); }},
        {"screen listing", [](DbRig& r) { r.k("U").k(ENTER).k("L").k("P").k("4"); },
         [](DbRig& r) { r.k(ENTER).k("R"); }},
        {"screen saver", [](DbRig& r) { r.idle(61'000); }, [](DbRig& r) { r.k("X"); }},
    };
    auto waits = [](const Case& c, int64_t idle) {
        DbRig r;
        people(r);
        c.to(r);
        r.idle(idle);
        c.from(r);
        EXPECT_TRUE(r.go()) << c.screen;
        EXPECT_TRUE(at_home(r)) << c.screen << "\n" << r.text();
        return r.face.waits;
    };
    for (const Case& c : cases) {
        const int extra = waits(c, 50'000) - waits(c, 0);
        EXPECT_LE(extra, 55) << c.screen;
    }
}

// Help closes every open file; an operation whose form called it goes on and
// finishes with its files.
TEST(Home, HelpInTheFormsOfAnOperationLeavesItWorking) {
    using namespace key;
    {
        DbRig r;
        people(r);
        r.k("U").k(ENTER).k("B").k(F1).k(ESC).line("2").k(F1).k(ESC).line("cusco");
        bool listed = false;
        r.face.on_wait = [&] { listed = listed || r.shows("NOMBRE : LUIS"); };
        r.k(ENTER).k(ESC);
        EXPECT_TRUE(r.go());
        EXPECT_TRUE(listed) << r.text();
        EXPECT_TRUE(at_home(r)) << r.text();
    }
    {
        DbRig r;
        people(r);
        r.k("U").k(ENTER).k("E").k(ENTER).k(F1).k(ESC).line("1").k("A").k(ENTER).k("R");
        EXPECT_TRUE(r.go());
        EXPECT_TRUE(at_home(r)) << r.text();
        EXPECT_EQ(r.count("GENTE.IND"), 2);
        EXPECT_EQ(r.slot("GENTE.BDD", 1), DbRig::record({"LUIS", "CUSCO"}));
    }
    {
        DbRig r;
        people(r);
        r.k("U").k(ENTER).k("M").k(F1).k(ESC).line("3").k(F1).k(ESC).k(ENTER).k(F1).k(ESC);
        r.t("-").k(ENTER).k("A").k("R");
        EXPECT_TRUE(r.go());
        EXPECT_TRUE(at_home(r)) << r.text();
        // The old record is not shown: what is typed replaces all of it.
        EXPECT_EQ(r.slot("GENTE.BDD", 3), DbRig::record({"", "-"}));
    }
}
