// Two programs on one folder: a database chosen in one is refused to the other,
// which is told so and writes nothing, and nothing either of them accepted is
// ever lost. Each rig is one program; the second runs from the first's waits.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>

#include "db_rig.h"

namespace {
const char* IN_USE = "ESA BASE DE DATOS ESTA EN USO";
const char* DBMENU_TEXT = "AGREGA REGISTROS";

// Runs then() the first time the rig's screen shows text.
std::function<void()> when_shown(DbRig& r, const std::string& text, std::function<void()> then) {
    return [&r, text, then, done = false]() mutable {
        if (!done && r.shows(text)) {
            done = true;
            then();
        }
    };
}

// GENTE (one record, no password) and OTRA (password CLAVE), in this order.
void two_bases(DbRig& r) {
    r.make("GENTE", "NO_HAY", {"NOMBRE"}, {{"ANA"}});
    r.make("OTRA", "CLAVE", {"NOMBRE"});
    r.pc.files.close_all();
}

}  // namespace

// Both programs open the add form of one database and each accepts a record: the
// second write must not take the slot of the first. (Before the lock the record
// of the second program was overwritten by the first's, with no message.)
TEST(TwoPrograms, TwoAddsLoseNothing) {
    DbRig a;
    a.make("GENTE", "NO_HAY", {"NOMBRE"});
    a.pc.files.close_all();
    DbRig b(a.dir);
    bool b_accepted = false, b_refused = false;
    b.face.on_wait = [&] {
        b_refused = b_refused || b.shows(IN_USE);
        b_accepted = b_accepted || b.shows("ESC CANCELA REGISTRO  2");
    };
    b.k("U").k(key::ENTER).k("A").line("luis").k("A");
    // A has read the count for its form when B adds.
    a.face.on_wait = when_shown(a, "ESC CANCELA REGISTRO  1", [&] { b.go(); });
    a.k("U").k(key::ENTER).k("A").line("ana").k("A");
    a.go();
    a.pc.files.close_all();
    b.pc.files.close_all();

    EXPECT_TRUE(b_refused);
    EXPECT_FALSE(b_accepted);
    // A's record is on disk and counted; B, refused, wrote over nothing.
    EXPECT_EQ(a.count("GENTE.IND"), 1.0f);
    EXPECT_EQ(a.slot("GENTE.BDD", 1), DbRig::record({"ANA"}));
}

// While GENTE is chosen in one program, every way into it in another ends in the
// message, back where the user came from, with the folder as it was.
TEST(TwoPrograms, ADatabaseInUseIsRefusedWithAMessageAndNothingWritten) {
    struct Case {
        const char* what;
        const char* tail;
        std::function<void(DbRig&)> keys;   // up to the message, which is acknowledged
        const char* back;                   // shown afterwards ("" = the program ended)
        const char* indfile;                // chosen afterwards
    };
    const Case cases[] = {
        {"USA BASE", "", [](DbRig& b) { b.k("U").k(key::ENTER); }, "MENU PRINCIPAL", ""},
        {"CAMBIA DE BASE DE DATOS", "",
         [](DbRig& b) {
             b.k("U").k(key::DOWN).k(key::ENTER).line("clave").k("C").k(key::ENTER);
         },
         DBMENU_TEXT, "OTRA.IND"},
        {"/B", "/B1ANA", [](DbRig& b) { b.k(key::ENTER); }, "", ""},
        {"CREA BASE over it", "",
         [](DbRig& b) {
             b.k("C").line("1").line("nombre").k("A").line("gente").k("A").k("S");
         },
         "MENU PRINCIPAL", ""},
    };
    for (const Case& c : cases) {
        DbRig a;
        two_bases(a);
        a.k("U").k(key::ENTER);
        a.go();
        ASSERT_TRUE(a.shows(DBMENU_TEXT));
        const auto before = a.files();

        DbRig b(a.dir);
        b.s.tail = c.tail;
        bool told = false;
        b.face.on_wait = [&] { told = told || b.shows(IN_USE); };
        c.keys(b);
        b.k(key::ENTER);
        const bool waiting = b.go();
        EXPECT_TRUE(told) << c.what << "\n" << b.text();
        if (*c.back) {
            EXPECT_TRUE(waiting) << c.what;
            EXPECT_TRUE(b.shows(c.back)) << c.what << "\n" << b.text();
            EXPECT_FALSE(b.shows(IN_USE)) << c.what;
            EXPECT_FALSE(b.shows("INGRESE LA CLAVE")) << c.what;   // a password held stays held
        } else {
            EXPECT_FALSE(waiting) << c.what << ": the program ended";
        }
        EXPECT_EQ(b.s.st.INDFILE, c.indfile) << c.what;
        b.pc.files.close_all();
        EXPECT_EQ(a.files(), before) << c.what;
        EXPECT_TRUE(a.pc.files.holds("GENTE.IND")) << c.what;
    }
}

// After "CAMBIA DE BASE DE DATOS" was refused, the database the user had is still
// his: a third program cannot choose it, and its records are his to add to.
TEST(TwoPrograms, ARefusedChangeKeepsTheDatabaseItHad) {
    DbRig a;
    two_bases(a);
    a.k("U").k(key::ENTER);
    a.go();
    DbRig b(a.dir);
    b.k("U").k(key::DOWN).k(key::ENTER).line("clave").k("C").k(key::ENTER).k(key::ENTER);
    b.k("A").line("eva").k("A");
    b.go();
    EXPECT_EQ(b.s.st.BASENAME, "OTRA");
    EXPECT_EQ(b.s.st.ENTEREDKEY, "CLAVE");
    EXPECT_EQ(b.count("OTRA.IND"), 1);
    EXPECT_EQ(b.slot("OTRA.BDD", 1), DbRig::record({"EVA"}));
    DbRig c(a.dir);
    bool told = false;
    c.face.on_wait = [&] { told = told || c.shows(IN_USE); };
    c.k("U").k(key::DOWN).k(key::ENTER);
    c.go();
    EXPECT_TRUE(told) << c.text();
}

// The database is chosen in the second program after the first has let it go, and
// not while the first still has it chosen (at the main menu too).
TEST(TwoPrograms, TheLockGoesWhenTheDatabaseIsNoLongerChosen) {
    struct Case {
        const char* what;
        std::function<void(DbRig&)> first;
        const char* pick;       // the second program picks: "G" GENTE, "O" OTRA
        bool free;
    };
    auto disk_full_in_add = [](DbRig& a) {
        a.face.on_wait = when_shown(a, "PEDIDO DE CONFIRMACION", [&a] { a.faults.fail_op(1, ENOSPC); });
        a.k("U").k(key::ENTER).k("A").line("luis").k("A").k(key::ENTER);
    };
    const Case cases[] = {
        {"another database chosen",
         [](DbRig& a) { a.k("U").k(key::ENTER).k("C").k(key::DOWN).k(key::ENTER).line("clave"); },
         "G", true},
        {"... which is then in use",
         [](DbRig& a) { a.k("U").k(key::ENTER).k("C").k(key::DOWN).k(key::ENTER).line("clave"); },
         "O", false},
        {"the password given up", [](DbRig& a) { a.k("U").k(key::DOWN).k(key::ENTER).k(key::ENTER); },
         "O", true},
        {"at the password question", [](DbRig& a) { a.k("U").k(key::DOWN).k(key::ENTER); }, "O",
         false},
        {"the error handler's restart", disk_full_in_add, "G", true},
        {"the end of the program", [](DbRig& a) { a.k("U").k(key::ENTER).k("R").k("F"); }, "G", true},
        {"back at the main menu", [](DbRig& a) { a.k("U").k(key::ENTER).k("R"); }, "G", false},
        {"Esc in the add form", [](DbRig& a) { a.k("U").k(key::ENTER).k("A").k(key::ESC); }, "G",
         false},
    };
    for (const Case& c : cases) {
        DbRig a;
        two_bases(a);
        c.first(a);
        a.go();
        DbRig b(a.dir);
        b.k("U");
        if (*c.pick == 'O') b.k(key::DOWN);
        b.k(key::ENTER);
        b.go();
        const char* want = *c.pick == 'O' ? "INGRESE LA CLAVE DE ACCESO" : DBMENU_TEXT;
        EXPECT_EQ(b.shows(want), c.free) << c.what << "\n" << b.text();
        EXPECT_EQ(b.shows(IN_USE), !c.free) << c.what << "\n" << b.text();
    }
}

// A failing lock is a failing file: its number, and a restart with nothing chosen.
TEST(TwoPrograms, AFailingLockGoesToTheErrorHandler) {
    DbRig a;
    two_bases(a);
    a.faults.fail_lock(EIO);
    bool shown = false;
    a.face.on_wait = [&] { shown = shown || a.shows("ANOTE ESTE NUMERO:  57"); };
    a.k("U").k(key::ENTER).k(key::ENTER);
    a.go();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(a.shows("MENU PRINCIPAL")) << a.text();
    EXPECT_EQ(a.s.st.INDFILE, "");
    EXPECT_EQ(a.pc.files.lock_count(), 0);
}

// Creating a database over one that is free when the question is answered, and
// chosen by another program before it is written: refused at the write.
TEST(TwoPrograms, ACreateOverADatabaseChosenMeanwhileIsRefused) {
    DbRig a;
    two_bases(a);
    const auto before = a.files();
    DbRig b(a.dir);
    bool told = false;
    b.face.on_wait = [&, chosen = false]() mutable {
        if (!chosen && b.shows("NO AGREGA CONTRASE")) {
            chosen = true;
            a.k("U").k(key::ENTER);
            a.go();
        }
        told = told || b.shows(IN_USE);
    };
    b.k("C").line("1").line("nombre").k("A").line("gente").k("A").k("S").k("N").k(key::ENTER);
    b.go();
    EXPECT_TRUE(a.shows(DBMENU_TEXT)) << a.text();
    EXPECT_TRUE(told) << b.text();
    EXPECT_TRUE(b.shows("MENU PRINCIPAL")) << b.text();
    b.pc.files.close_all();
    EXPECT_EQ(a.files(), before);
}

// This program may replace the database it has chosen itself: it stays chosen
// (and locked), and its new password is asked for, whatever was typed before.
TEST(TwoPrograms, ReplacingTheChosenDatabaseAsksItsNewPassword) {
    auto replace = [](DbRig& a) {
        a.make("GENTE", "UNO", {"NOMBRE"});
        a.pc.files.close_all();
        a.k("U").k(key::ENTER).line("uno").k("R");
        a.k("C").line("1").line("nombre").k("A").line("gente").k("A").k("S");
        a.k("A").line("dos").line("dos").k("U");
    };
    DbRig a;
    replace(a);
    a.go();
    EXPECT_TRUE(a.shows("INGRESE LA CLAVE DE ACCESO")) << a.text();
    EXPECT_EQ(dbfile::read_password(a.s.pc.files, "GENTE.IND"), "DOS");
    EXPECT_EQ(a.s.st.INDFILE, "GENTE.IND");

    DbRig q;
    replace(q);
    q.line("uno").line("dos");
    q.go();
    EXPECT_TRUE(q.shows(DBMENU_TEXT)) << q.text();
    EXPECT_EQ(q.s.st.ENTEREDKEY, "DOS");
    EXPECT_GE(q.face.tones.size(), 8u);   // "UNO" was refused with the warning tune twice
    DbRig b(q.dir);
    bool told = false;
    b.face.on_wait = [&] { told = told || b.shows(IN_USE); };
    b.k("U").k(key::ENTER);
    b.go();
    EXPECT_TRUE(told) << b.text();
}
