#include <gtest/gtest.h>

#include <cerrno>
#include <set>

#include "dialogs/backdrop.h"
#include "dialogs/menu.h"
#include "platform/cp437.h"
#include "rig.h"
#include "screen/basic.h"
#include "screen/video.h"
#include "screen/winstore.h"
#include "screen_util.h"
#include "shell/command_tail.h"
#include "shell/shell.h"
#include "state/transfer.h"

namespace {

// Takes a Screen because the tests with their own face and Machine have no Rig; the overload below
// passes a Rig's screen on to it.
std::string cells(const Screen& sc, int r, int c, int n) {
    std::string t;
    for (int i = 0; i < n; ++i) t += static_cast<char>(sc.cell(r, c + i).ch);
    return U(t);
}
std::string cells(const Rig& rig, int r, int c, int n) { return cells(rig.pc.screen, r, c, n); }

// The first letter of each entry is its key and its place in the table is the CHOICE it gives, so
// U, C, F, A stand for 1 to 4. The trailing blanks go to MENU as they are.
const std::vector<std::string> MAIN = {"USA BASE", "CREA BASE ", "FINALIZA", "ACERCA     "};
const std::vector<std::string> SEVEN = {"AGREGA REGISTROS", "BUSCA", "ELIMINA", "MODIFICA",
                                        "LISTADO", "CAMBIA DE BASE DE DATOS",
                                        "RETROCEDE A MENU PRINCIPAL"};

// A menu opened on the backdrop, without a title, run until the script ends; the
// option chosen into chosen, when given.
bool open_menu(Rig& rig, const std::vector<std::string>& table, int colourflag = -1, int* chosen = nullptr) {
    rig.s.st.COLORFLAG = static_cast<int16_t>(colourflag);
    BACKDROP(rig.s);
    return rig.run([&] {
        const int c = MENU(rig.s, {.items = table});
        if (chosen) *chosen = c;
    });
}

// The whole program run through its trampoline until the face's script ends.
bool runs_to_the_script_end(Sys& s) {
    try {
        RUN(s);
    } catch (ScriptDone&) {
        return true;
    }
    return false;
}

}  // namespace



TEST(SpineMenu, MainMenuPictureMarksAndClock) {
    Rig rig;
    EXPECT_TRUE(open_menu(rig, MAIN));
    EXPECT_EQ(cells(rig, 9, 31, 18), "╔╗" + U(STRING(14, 254)) + "╔╗");
    EXPECT_EQ(cells(rig, 10, 31, 20), "╚╬" + U(STRING(14, 205)) + "╬╝▒▒");
    EXPECT_EQ(cells(rig, 11, 32, 18), "║ » USA BASE   ║▒▒");
    EXPECT_EQ(cells(rig, 14, 32, 18), "║ » ACERCA     ║▒▒");
    EXPECT_EQ(cells(rig, 15, 32, 18), "╚" + U(STRING(14, 205)) + "╝▒▒");
    EXPECT_EQ(cells(rig, 16, 33, 17), U(STRING(17, 177)));
    EXPECT_EQ(cells(rig, 16, 32, 1), "░");
    EXPECT_EQ(cells(rig, 8, 31, 20), U(STRING(20, 176)));
    const char letters[] = "UCFA";
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rig.ch(11 + i, 36), letters[i]);
        EXPECT_EQ(rig.attr(11 + i, 36), 0x0C);
        EXPECT_EQ(rig.attr(11 + i, 37), 0x07);
    }
    EXPECT_EQ(cells(rig, 22, 14, 56), "┌" + U(STRING(54, 196)) + "┐");
    EXPECT_EQ(cells(rig, 23, 14, 56), "│  HORA :  10:00:00           JUEVES 01-01-2026        │");
    EXPECT_EQ(cells(rig, 24, 14, 56), "└" + U(STRING(54, 196)) + "┘");

    Rig mono;
    EXPECT_TRUE(open_menu(mono, MAIN, 0));
    EXPECT_EQ(mono.attr(11, 36), 0x70);

    // The status box and the clock are in the standard colour whatever lay under
    // them; the scroll keeps the colours of the cells it is drawn on.
    Rig tinted;
    BACKDROP(tinted.s);
    for (int r = 9; r <= 24; ++r)
        for (int c = 1; c <= 80; ++c) tinted.pc.screen.set_attr(r, c, 0x4E);
    tinted.pc.screen.color(14, 4);
    EXPECT_TRUE(tinted.run([&] { MENU(tinted.s, {.items = MAIN}); }));
    EXPECT_EQ(tinted.pc.screen.color_attr(), 0x07);    // the marks leave the standard colour set
    for (int c = 14; c <= 69; ++c)
        for (int r = 22; r <= 24; ++r) ASSERT_EQ(tinted.attr(r, c), 0x07) << r << "," << c;
    EXPECT_EQ(tinted.attr(22, 13), 0x4E);
    EXPECT_EQ(tinted.attr(9, 31), 0x4E);
    EXPECT_EQ(tinted.attr(16, 40), 0x4E);
}

TEST(SpineMenu, SevenOptionsWidthFromTheLongest) {
    Rig rig;
    // The longest label has 26 characters; with the blank, mark and blank before it and a blank
    // behind, that makes w = 30. Seven options take rows 10 to 16, which leaves row 17 for the
    // bottom line and 18 for the shadow.
    EXPECT_TRUE(open_menu(rig, SEVEN));
    // w = 30: rows 8-18, columns 23-58.
    EXPECT_EQ(cells(rig, 8, 23, 2), "╔╗");
    EXPECT_EQ(cells(rig, 8, 55, 2), "╔╗");
    EXPECT_EQ(cells(rig, 9, 57, 2), "▒▒");
    EXPECT_EQ(cells(rig, 16, 24, 34), "║ » RETROCEDE A MENU PRINCIPAL ║▒▒");
    EXPECT_EQ(cells(rig, 18, 25, 33), U(STRING(33, 177)));
    EXPECT_EQ(rig.ch(10, 28), 'A');
    EXPECT_EQ(rig.attr(10, 28), 0x0C);
}

TEST(SpineMenu, LetterChoosesAndTheMenuGoesBackToShade) {
    for (const auto& [k, choice] : std::vector<std::pair<std::string, int>>{
             {"u", 1}, {"C", 2}, {"f", 3}, {"a", 4}}) {
        Rig rig;
        rig.face.key(k);
        int chosen = 0;
        EXPECT_FALSE(open_menu(rig, MAIN, -1, &chosen));
        EXPECT_EQ(chosen, choice);
        EXPECT_EQ(rig.s.st.HEADERTITLE, "");
        for (int r = 1; r <= 25; ++r)
            for (int c = 1; c <= 80; ++c)
                ASSERT_EQ(rig.pc.screen.cell(r, c), (Cell{176, 7})) << r << "," << c;
    }
}

TEST(SpineMenu, WrongKeysBringTheTuneAndTheMessage) {
    for (const std::string& k : std::vector<std::string>{"x", "5", "\r", "\x1b", key::UP}) {
        Rig rig;
        rig.face.key(k);
        EXPECT_TRUE(open_menu(rig, MAIN));
        ASSERT_EQ(rig.face.tones.size(), 4u);
        EXPECT_EQ(rig.face.tones[0].hz, 1760);
        EXPECT_NE(rig.row(12).find("UTILICE SOLAMENTE LAS LETRAS RESALTADAS"), std::string::npos);
        EXPECT_NE(rig.row(13).find(" (LA PRIMERA DE CADA OPCION) o F12-F11"), std::string::npos);
    }
    Rig rig;
    rig.face.key("x").key("\r").key("c");
    int chosen = 0;
    EXPECT_FALSE(open_menu(rig, MAIN, -1, &chosen));
    EXPECT_EQ(chosen, 2);
}

TEST(SpineMenu, IdleTargetFiftyNineSecondsAfterOpening) {
    struct Case { int open_second; int64_t wait_ms; bool saver; };
    // The limit counts from the opening and not from the start of a minute: opened at 10:00:30,
    // the saver is due at 10:01:29. One millisecond less and the key reaches the menu.
    const Case cases[] = {{0, 58999, false}, {0, 59000, true}, {30, 58999, false}, {30, 59000, true}};
    for (const Case& k : cases) {
        Rig rig;
        rig.face.set_wall(2026, 1, 1, 10, 0, k.open_second);
        // The key ends the saver (and the saver enters the main menu), or else is a wrong key.
        rig.face.pause(k.wait_ms).key("z");
        bool thrown = false;
        rig.run([&] {
            // Caught inside the function given to rig.run, so that the jump to the main menu is
            // seen here as a Transfer instead of leaving the run.
            try {
                open_menu(rig, MAIN);
            } catch (Transfer& t) {
                thrown = t.target == MAINMENU;
            }
        });
        EXPECT_EQ(thrown, k.saver) << k.open_second << " " << k.wait_ms;
        // Exactly one of the two happens: either the saver took the "z", or the menu did and
        // complained on row 12.
        EXPECT_EQ(rig.row(12).find("UTILICE") != std::string::npos, !k.saver);
    }
}

TEST(SpineMenu, DiaryRedrawsTheHeaderAndRestartsTheTime) {
    Rig rig;
    rig.s.st.HEADERTITLE = "";
    rig.face.pause(30000).key(key::F12).key("\x1b").pause(58999).key("z");
    EXPECT_TRUE(open_menu(rig, MAIN));
    EXPECT_NE(rig.row(12).find("UTILICE"), std::string::npos);   // no saver: a wrong key
    EXPECT_EQ(cells(rig, 1, 3, 1), "╔");
    EXPECT_EQ(cells(rig, 4, 32, 18), "(C) ZUNDO SOFTWARE");
}

TEST(SpineStartup, CommandTail) {
    struct Case { std::string raw, norm; bool batch; float field; std::string text; };
    // NORMALTAIL drops leading blanks, makes capitals and cuts at the carriage return, but keeps
    // trailing blanks. PARSEBATCH finds "/B" even behind other text, reads the digits after it as
    // the field and takes the text up to the next blank: "/B2JUAN PEREZ" gives 2 and "JUAN". With
    // no digits the field is 0, and a bare "/B" still counts as the switch.
    const Case cases[] = {
        {"/c", "/C", false, 0, ""},
        {"/a", "/A", false, 0, ""},
        {"   /A", "/A", false, 0, ""},
        {"/A ", "/A ", false, 0, ""},
        {"XX/b3rosa", "XX/B3ROSA", true, 3, "ROSA"},
        {"/B2JUAN PEREZ", "/B2JUAN PEREZ", true, 2, "JUAN"},
        {"/B12GOMEZ\rRESTO", "/B12GOMEZ", true, 12, "GOMEZ"},
        {"/B", "/B", true, 0, ""},
        {"/BPEREZ", "/BPEREZ", true, 0, "PEREZ"},
        {"", "", false, 0, ""},
    };
    for (const Case& k : cases) {
        const std::string norm = NORMALTAIL(k.raw);
        EXPECT_EQ(norm, k.norm) << k.raw;
        // A new one for each case, so nothing carries over: a tail without the switch has to end
        // with field 0 and an empty text.
        BatchSwitch b;
        EXPECT_EQ(PARSEBATCH(norm, b), k.batch) << k.raw;
        EXPECT_EQ(b.field, k.field) << k.raw;
        EXPECT_EQ(b.text, k.text) << k.raw;
    }
}

TEST(SpineStartup, NormalStartWithATailThatIsNoSwitch) {
    Rig rig;
    // The trailing blank survives normalising, so this is not equal to "/A" and the program starts
    // with the ordinary main menu.
    rig.s.tail = "/A ";
    // The start must save this cursor position before it draws anything.
    rig.pc.screen.locate(7, 12);
    EXPECT_TRUE(rig.run([&] { RUN(rig.s); }));
    EXPECT_EQ(rig.s.st.SAVEDROW, 7);
    EXPECT_EQ(rig.s.st.SAVEDCOL, 12);
    EXPECT_NE(rig.row(2).find("BASE DE DATOS PERSONAL - MENU PRINCIPAL"), std::string::npos);
    EXPECT_EQ(rig.s.st.HELPKEY, "PPAL");
    EXPECT_FALSE(rig.pc.screen.cursor_visible());
}

namespace {
// A face whose nth wait for input fails with an error number, as a device would.
struct FailingFace : FakeFace {
    // fail_at counts down at each wait, so 1 fails the first one; left at 0 it goes negative and
    // no wait fails.
    int fail_at = 0, code = 61;
    std::vector<std::string> row12;
    void wait(Machine& pc, int64_t deadline) override {
        std::string t;
        for (int c = 1; c <= 80; ++c) t += static_cast<char>(pc.screen.cell(12, c).ch);
        // Recorded before the error is raised, so the failing wait has an entry too: with fail_at
        // = 1, row12[0] is the screen that failed and row12[1] the error message.
        row12.push_back(t);
        if (--fail_at == 0) RAISE(code);
        FakeFace::wait(pc, deadline);
    }
};
}  // namespace

TEST(SpineErrors, MessageThreeWindowsResetAndRestart) {
    Rig shown;
    shown.s.st.COLORFLAG = -1;
    EXPECT_TRUE(shown.run([&] { ERRHANDLER(shown.s, 61); }));
    EXPECT_NE(shown.row(12).find("ANOTE ESTE NUMERO:  61"), std::string::npos);
    EXPECT_NE(shown.row(13).find("Y HAGASELO SABER A ZUNDO"), std::string::npos);

    Rig rig;
    pattern(rig.pc.screen);
    const Snapshot before = snapshot(rig.pc.screen);
    WINSAVE(rig.s.pc, rig.s.store, Rect{2, 2, 5, 10}, 7, Frame::DOUBLE, 1);
    const Snapshot after_first = snapshot(rig.pc.screen);
    for (int i = 0; i < 3; ++i) WINSAVE(rig.s.pc, rig.s.store, Rect{4 + i, 20, 10 + i, 50}, 7, Frame::DOUBLE, 1);
    rig.s.st.BASENAME = "AGENDA";
    rig.s.st.CALCOPEN = true;
    rig.s.st.LINES(5) = "X";
    rig.pc.files.open("AGENDA.BDD", 560);
    rig.pc.screen.view_print(5, 10);
    rig.face.key("\r");
    EXPECT_FALSE(rig.run([&] { ERRHANDLER(rig.s, 61); }));
    EXPECT_TRUE(changed_rows(snapshot(rig.pc.screen), after_first).empty());
    EXPECT_EQ(rig.s.st.BASENAME, "");
    EXPECT_FALSE(rig.s.st.CALCOPEN);
    EXPECT_EQ(rig.s.st.LINES(5), "");
    EXPECT_EQ(rig.pc.files.open_count(), 0);
    EXPECT_EQ(rig.pc.screen.view_top(), 1);
    WINREST(rig.s.pc, rig.s.store);                                    // the fourth window stayed in the store
    EXPECT_TRUE(changed_rows(snapshot(rig.pc.screen), before).empty());

    // Through the trampoline: an error while the main menu waits, then the start again.
    FailingFace face;
    face.fail_at = 1;
    face.key("\r");
    const Rig folder;   // a temporary folder of the test's own
    Machine pc(face, folder.dir);
    Sys s(pc);
    EXPECT_TRUE(runs_to_the_script_end(s));
    ASSERT_GE(face.row12.size(), 3u);
    EXPECT_NE(U(face.row12[1]).find("ANOTE ESTE NUMERO:  61"), std::string::npos);
    EXPECT_NE(cells(pc.screen, 2, 1, 80).find("MENU PRINCIPAL"), std::string::npos);
    EXPECT_EQ(pc.screen.cell(11, 36).ch, 'U');

    // Under "/C" the restart opens the calculator again, although the failed one
    // never closed.
    FailingFace calc_face;
    calc_face.fail_at = 1;
    calc_face.key("\r");
    Machine calc_pc(calc_face, folder.dir);
    Sys calc(calc_pc, "/c");
    EXPECT_TRUE(runs_to_the_script_end(calc));
    ASSERT_GE(calc_face.row12.size(), 3u);
    EXPECT_NE(U(calc_face.row12[1]).find("ANOTE ESTE NUMERO:  61"), std::string::npos);
    bool calculator = false;
    for (int r = 1; r <= 25; ++r)
        calculator |= cells(calc_pc.screen, r, 1, 80).find("CALCULADORA") != std::string::npos;
    EXPECT_TRUE(calculator);
}

// A file operation that fails while the user works: its number in the message, and
// once it is acknowledged the program starts again with no database chosen.
TEST(SpineErrors, AFailingFileOperationShowsItsNumberAndStartsAgain) {
    const struct {
        int err;
        const char* shown;
    } cases[] = {{ENOSPC, "ANOTE ESTE NUMERO:  61"}, {EIO, "ANOTE ESTE NUMERO:  57"},
                 {EMFILE, "ANOTE ESTE NUMERO:  67"}};
    for (const auto& c : cases) {
        for (bool acknowledged : {false, true}) {
            Rig rig;
            rig.write_file("GENTE.IND", std::string(640, '\0'));
            rig.faults.fail_op(1, c.err);   // opening the chosen definition file
            rig.face.key("u").key("\r");
            if (acknowledged) rig.face.key("\r");
            EXPECT_TRUE(rig.run([&] { RUN(rig.s); }));
            if (!acknowledged) {
                EXPECT_NE(rig.text().find(c.shown), std::string::npos) << rig.text();
                continue;
            }
            EXPECT_EQ(rig.text().find("ANOTE ESTE NUMERO"), std::string::npos) << rig.text();
            EXPECT_NE(rig.row(2).find("BASE DE DATOS PERSONAL - MENU PRINCIPAL"), std::string::npos);
            EXPECT_EQ(rig.ch(11, 36), 'U');
            EXPECT_EQ(rig.s.st.INDFILE, "");
            EXPECT_EQ(rig.pc.files.open_count(), 0);
        }
    }
}

// Windows that errors left on the stack can fill the store until not even the
// error's message box fits: the number is still shown (the store emptied for
// it), the program waits for the key and starts again, instead of failing at
// the same box again and again without end.
TEST(SpineErrors, AStoreFullOfLeftWindowsStillShowsTheNumber) {
    Rig rig;
    rig.write_file("GENTE.IND", std::string(640, '\0'));
    // Large windows, then small ones, until the store refuses one (7); a store
    // that never refuses fails here rather than looping.
    for (int bottom : {24, 3}) {
        int code = 0;
        for (int tries = 0; tries < 10000 && code != 7; ++tries)
            code = code_of([&] { WINSAVE(rig.pc, rig.s.store, Rect{2, 2, bottom, bottom == 24 ? 78 : 6}, 0x07, Frame::DOUBLE, 1); });
        ASSERT_EQ(code, 7) << "windows to row " << bottom;
    }
    bool shown = false;
    rig.face.on_wait = [&] { shown = shown || rig.text().find("ANOTE ESTE NUMERO:  7") != std::string::npos; };
    // The file list cannot be saved either: error 7; acknowledged, the main menu
    // comes back, and the store has room again for the list.
    rig.face.key("u").key("\r").key("u");
    EXPECT_TRUE(rig.run([&] { RUN(rig.s); }));
    EXPECT_TRUE(shown);
    EXPECT_EQ(rig.text().find("ANOTE ESTE NUMERO"), std::string::npos) << rig.text();
    EXPECT_NE(rig.text().find("ELIJA"), std::string::npos) << rig.text();
    EXPECT_NE(rig.text().find("GENTE"), std::string::npos) << rig.text();
}

namespace {
// Records how deep the stack is each time the program waits.
struct DepthFace : FakeFace {
    std::set<uintptr_t> depths;
    void wait(Machine& pc, int64_t deadline) override {
        // The address of a local variable stands for the stack depth. The set keeps different
        // depths only, so waiting again at the same depth adds nothing.
        char here;
        depths.insert(reinterpret_cast<uintptr_t>(&here));
        FakeFace::wait(pc, deadline);
    }
};
}  // namespace

TEST(SpineShell, TenThousandRoundTripsKeepTheStackFlat) {
    DepthFace face;
    for (int i = 0; i < 10000; ++i) face.key("a").key("x");
    const Rig folder;
    Machine pc(face, folder.dir);
    Sys s(pc);
    EXPECT_TRUE(runs_to_the_script_end(s));
    EXPECT_LE(face.depths.size(), 4u);                 // the menu's wait and the about box's
    EXPECT_NE(cells(pc.screen, 2, 1, 80).find("MENU PRINCIPAL"), std::string::npos);
}

TEST(SpineShell, AboutBoxAndBack) {
    Rig rig;
    rig.face.key("a");
    EXPECT_TRUE(rig.run([&] { RUN(rig.s); }));
    EXPECT_NE(rig.row(2).find("ACERCA DEL PROGRAMA"), std::string::npos);
    EXPECT_EQ(cells(rig, 10, 35, 11), "ZORANTE-KIP");
    EXPECT_EQ(cells(rig, 12, 28, 29), "SISTEMA DE REGISTRO DE DATOS.");
    EXPECT_EQ(cells(rig, 13, 28, 31), "(C) ZUNDO SOFTWARE  VERSION 3.0");
    EXPECT_EQ(cells(rig, 9, 8, 1), "╔");
    EXPECT_EQ(cells(rig, 9, 9, 17), "[CUALQUIER TECLA]");
    EXPECT_EQ(cells(rig, 21, 71, 1), "╝");
    EXPECT_EQ(rig.attr(10, 35), 0x4C);
    // Only that something is written at the start of these rows is checked, not what.
    for (int r : {15, 16, 17, 19}) EXPECT_NE(rig.ch(r, 10), ' ') << r;

    // Any key closes the box. The menu is drawn again, and row 19, which the box had covered,
    // shows the backdrop.
    Rig back;
    back.face.key("a").key("z");
    EXPECT_TRUE(back.run([&] { RUN(back.s); }));
    EXPECT_NE(back.row(2).find("MENU PRINCIPAL"), std::string::npos);
    EXPECT_EQ(back.ch(14, 36), 'A');
    EXPECT_EQ(cells(back, 19, 10, 5), U(STRING(5, 176)));
}

TEST(SpineShell, FarewellLeavesTheHeaderAndTheCursorOnRowFive) {
    Rig rig;
    rig.face.key("f");
    // Here RUN really returns, with 0, so the run is false; the other tests of RUN end with the
    // script running out.
    EXPECT_FALSE(rig.run([&] { EXPECT_EQ(RUN(rig.s), 0); }));
    EXPECT_NE(rig.row(2).find("GRACIAS POR USAR ESTE PROGRAMA"), std::string::npos);
    EXPECT_EQ(cells(rig, 1, 3, 1), "╔");
    EXPECT_EQ(cells(rig, 4, 32, 18), "(C) ZUNDO SOFTWARE");
    // The header fills rows 1 to 4, so row 5 is the first free one.
    EXPECT_EQ(rig.pc.screen.row(), 5);
    EXPECT_EQ(rig.pc.screen.col(), 1);
    // Counts the empty rows among the 21 below the header; up to six may hold farewell text.
    int blank = 0;
    for (int r = 5; r <= 25; ++r) blank += cells(rig, r, 1, 80) == std::string(80, ' ');
    EXPECT_GE(blank, 15);
}
