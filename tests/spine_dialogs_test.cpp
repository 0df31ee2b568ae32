/*
 * Opens the backdrop, the text window, the OK box, the choice box and the header on a Rig and
 * checks their cells, colours, keys, clicks and tones. A test that scripts no closing key lets the
 * script run out: run gives true and the box is still on the screen to be measured. With a closing
 * key run gives false, and the screen can be compared with a snapshot taken before the box opened.
 * The patterned screen makes neighbouring cells differ, so that a window put back even one cell
 * off shows up as a changed row.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "dialogs/backdrop.h"
#include "dialogs/choosebx.h"
#include "dialogs/confirm.h"
#include "dialogs/header.h"
#include "dialogs/okbox.h"
#include "platform/cp437.h"
#include "rig.h"
#include "screen/basic.h"
#include "screen/video.h"
#include "screen/winstore.h"
#include "screen_util.h"

namespace {
// n cells of row r from column c, as UTF-8.
std::string cells(const Rig& rig, int r, int c, int n) {
    std::string t;
    // Columns are counted on the CP437 bytes and converted afterwards; a column is no index into
    // the UTF-8 text that Rig::row returns.
    for (int i = 0; i < n; ++i) t += static_cast<char>(rig.ch(r, c + i));
    return U(t);
}
}  // namespace

TEST(SpineDialogs, BackdropFillsEveryCell) {
    Rig rig;
    // The pattern holds only the letters A to Z, so a cell that BACKDROP missed cannot pass for
    // shade 176.
    pattern(rig.pc.screen);
    BACKDROP(rig.s);
    for (int r = 1; r <= 25; ++r)
        for (int c = 1; c <= 80; ++c) ASSERT_EQ(rig.pc.screen.cell(r, c), (Cell{176, 7}));
    EXPECT_EQ(rig.pc.screen.row(), 1);
    EXPECT_EQ(rig.pc.screen.col(), 1);
}

TEST(SpineTextWin, MarkersRoundingAndRestore) {
    struct Case { std::string line; std::string expect; };
    // W = 6 from "ABCDEF": halves go to the even neighbour.
    const Case cases[] = {
        {"^AB", "  AB"}, {"^ABC", "  ABC"}, {"^A", "  A"}, {"@AB", "    AB"},
        {"\\-", "──────"}, {"\\-X", "\\-X"}, {"ABCDEF", "ABCDEF"},
    };
    for (const Case& k : cases) {
        Rig rig;
        pattern(rig.pc.screen);
        const Snapshot before = snapshot(rig.pc.screen);
        rig.s.st.NITEMS = 2;
        rig.s.st.LINES(1) = T(k.line);
        rig.s.st.LINES(2) = "ABCDEF";
        rig.face.key("x");
        float n = rig.s.st.NITEMS;
        // A second key is scripted so that script_empty below can tell whether the window took
        // more than the one that closes it.
        rig.face.key("x");
        EXPECT_FALSE(rig.run([&] { TEXTWIN(rig.s, n, rig.s.st.LINES); }));
        // TEXTWIN puts the laid out text back into LINES, so the result of a marker can be read
        // there after the window has closed.
        EXPECT_EQ(U(rig.s.st.LINES(1)), k.expect) << k.line;
        EXPECT_TRUE(changed_rows(snapshot(rig.pc.screen), before).empty()) << k.line;
        EXPECT_FALSE(rig.pc.kbd.pending());            // the key that closed it is gone
        EXPECT_FALSE(rig.face.script_empty());
        EXPECT_FALSE(rig.pc.screen.cursor_visible());
    }
}

TEST(SpineTextWin, WindowRowsColumnsAndBlink) {
    Rig rig;
    BACKDROP(rig.s);
    for (int i = 1; i <= 10; ++i) rig.s.st.LINES(i) = "LINEA";
    rig.s.st.LINES(3) = "ATENCION!";
    float n = 10;
    EXPECT_TRUE(rig.run([&] { TEXTWIN(rig.s, n, rig.s.st.LINES); }));
    // W = 9: left 40 - 4.5 -> 36, right 4.5 + 43 -> 48 (W + 4 columns).
    EXPECT_EQ(cells(rig, 4, 36, 13), "█▀▀▀▀▀▀▀▀▀▀▀█");
    EXPECT_EQ(cells(rig, 15, 36, 13), "█▄▄▄▄▄▄▄▄▄▄▄█");
    EXPECT_EQ(cells(rig, 5, 38, 5), "LINEA");
    EXPECT_EQ(rig.attr(5, 38), 0x13);
    EXPECT_EQ(cells(rig, 7, 38, 9), "ATENCION!");
    EXPECT_EQ(rig.attr(7, 38), 0x9F);                  // blinking bright white on blue
    EXPECT_EQ(rig.attr(16, 40), 8);                    // shadow

    Rig top;
    // Thirteen lines bring the top border up to row 1, with the text on rows 2 to 14 and the
    // bottom border on 15.
    for (int i = 1; i <= 13; ++i) top.s.st.LINES(i) = "X";
    float m = 13;
    EXPECT_TRUE(top.run([&] { TEXTWIN(top.s, m, top.s.st.LINES); }));
    // W = 1: left 39.5 -> 40, right 43.5 -> 44.
    EXPECT_EQ(cells(top, 1, 40, 5), "█▀▀▀█");
    EXPECT_EQ(cells(top, 2, 42, 1), "X");
    EXPECT_EQ(cells(top, 14, 42, 1), "X");
    EXPECT_EQ(cells(top, 15, 40, 5), "█▄▄▄█");
}

TEST(SpineOkBox, GeometryKeysAndExactRestore) {
    const std::string msg = "NO EXISTEN BASES DE DATOS DEFINIDAS";
    Rig rig;
    pattern(rig.pc.screen);
    const Snapshot before = snapshot(rig.pc.screen);
    // Nothing is scripted, so the box stays open and its saved window stays in the store until the
    // WINREST at the end of the test.
    EXPECT_TRUE(rig.run([&] { MSGBOX(rig.s, msg, "SEGUNDA"); }));
    // The message has 35 characters, so the box is 37 columns wide, from 22 to 58. The texts are
    // on rows 12 and 13, the divider on 14 and the button on 15.
    EXPECT_EQ(cells(rig, 11, 22, 37), "╔" + std::string(U(STRING(35, 205))) + "╗");
    EXPECT_EQ(cells(rig, 12, 23, 35), msg);
    EXPECT_EQ(cells(rig, 13, 23, 7), "SEGUNDA");
    EXPECT_EQ(cells(rig, 14, 22, 1), "╟");
    EXPECT_EQ(cells(rig, 14, 58, 1), "╢");
    EXPECT_EQ(cells(rig, 15, 37, 7), " < OK >");
    EXPECT_EQ(rig.attr(15, 38), 0x1F);
    EXPECT_EQ(rig.attr(12, 23), 0x1C);                 // light red on blue
    EXPECT_EQ(cells(rig, 16, 22, 1), "╚");
    EXPECT_EQ(rig.attr(17, 24), 8);

    for (const std::string k : {"o", "O", "\r", "\x1b"}) {
        Rig r2;
        pattern(r2.pc.screen);
        const Snapshot b2 = snapshot(r2.pc.screen);
        // "x" and F1 must be passed over without closing the box; only k, the last key, may end
        // it.
        r2.face.key("x").key(key::F1).key(k);
        EXPECT_FALSE(r2.run([&] { MSGBOX(r2.s, "A", "B"); })) << k;
        EXPECT_TRUE(changed_rows(snapshot(r2.pc.screen), b2).empty());
        EXPECT_TRUE(r2.face.tones.empty());            // MSGBOX has its beep off
    }
    // Takes the window of the abandoned first box off the store, which must bring back what lay
    // under the box and under its shadow too.
    WINREST(rig.s.pc, rig.s.store);
    EXPECT_TRUE(changed_rows(snapshot(rig.pc.screen), before).empty());
}

TEST(SpineOkBox, NarrowBoxBeepAndMouse) {
    Rig rig;
    rig.pc.mouse.installed = true;
    for (int16_t fn : {0, 1}) {                        // reset, then show the pointer
        int16_t a = fn, b = 0, c = 0, d = 0;
        rig.pc.mouse.call(a, b, c, d);
    }
    BoxStyle style{.frame = 12, .background = 1, .text = 12, .shadow = 0, .mouse = 1, .beep = 1};
    std::string l1 = "A", l2;
    // W = 6: columns 10-17; button at 10 + 3 - 3 = 10, "< OK >" in 11-16.
    rig.face.key("x").click(9, 10).click(8, 12).click(9, 11);
    EXPECT_FALSE(rig.run([&] { OKBOX(rig.s, 5, 10, l1, l2, style); }));
    // The style was passed in with shadow 0: OKBOX changes the caller's copy, so a style used
    // again afterwards has its shadow on.
    EXPECT_EQ(style.shadow, 1);
    // Each refusal sounds two tones, and 3 times 2 is 6.
    EXPECT_EQ(rig.face.tones.size(), 6u);              // a key and two clicks refused
    EXPECT_TRUE(rig.pc.mouse.pointer_shown());
}

TEST(SpineChooseBox, ConfirmGeometryAndKeys) {
    Rig rig;
    BACKDROP(rig.s);
    EXPECT_TRUE(rig.run([&] { CONFIRM(rig.s); }));
    EXPECT_NE(rig.row(2).find("PEDIDO DE CONFIRMACION"), std::string::npos);
    // The frame spans columns 30 to 57, which leaves 26 inside; the 16 characters of the prompt
    // are centred there with 5 blanks before them, so they start at 36.
    EXPECT_EQ(cells(rig, 10, 30, 1), "╔");
    EXPECT_EQ(cells(rig, 10, 57, 1), "╗");
    EXPECT_EQ(cells(rig, 15, 30, 1), "╚");
    EXPECT_EQ(cells(rig, 11, 36, 16), "ELIJA UNA OPCION");
    EXPECT_EQ(cells(rig, 13, 30, 1), "╟");
    EXPECT_EQ(cells(rig, 14, 34, 6), "ACEPTA");
    EXPECT_EQ(cells(rig, 14, 45, 7), "RECHAZA");
    EXPECT_EQ(rig.attr(14, 34), 0x16);                 // key letters in 6 on 1
    EXPECT_EQ(rig.attr(14, 45), 0x16);
    EXPECT_EQ(rig.attr(14, 35), 0x1F);                 // selected
    EXPECT_EQ(rig.attr(14, 46), 0x1C);                 // not selected

    struct Case { std::vector<std::string> keys; int16_t result; };
    // The result is the number of the button, or 0 for Esc. A letter chooses at once in either
    // case, while Tab only moves the selection and wraps round: two Tabs come back to button 1,
    // and Shift+Tab from button 1 goes to button 2.
    const Case cases[] = {
        {{"\r"}, 1}, {{"r"}, 2}, {{"R"}, 2}, {{"a"}, 1}, {{"\t", "\t", "\r"}, 1},
        {{"\t", "\r"}, 2}, {{key::SHIFT_TAB, "\r"}, 2}, {{"x", key::F1, "\x1b"}, 0},
    };
    for (const Case& k : cases) {
        Rig r;
        pattern(r.pc.screen);
        const Snapshot before = snapshot(r.pc.screen);
        for (const auto& key : k.keys) r.face.key(key);
        const BoxStyle style{.frame = 12, .background = 1, .text = 3, .keycolour = 6, .shadow = 1,
                             .mouse = 0, .beep = 1};
        // -1 is none of the expected results, so a result that was never assigned cannot pass for
        // the 0 of Esc.
        int16_t result = -1;
        EXPECT_FALSE(r.run([&] {
            result = CHOOSEBX(r.s, 10, 30, "ELIJA UNA OPCION", "", "ACEPTA", "RECHAZA", 1, 1, style);
        }));
        EXPECT_EQ(result, k.result) << k.keys.size();
        EXPECT_TRUE(changed_rows(snapshot(r.pc.screen), before).empty());
        if (k.keys[0] == "x") {
            EXPECT_EQ(r.face.tones.size(), 4u);   // two refused keys click
        }
    }
}

TEST(SpineChooseBox, MouseWithTheDriverPresent) {
    // The confirmation box's buttons on row 14: ACEPTA at 34, RECHAZA at 45 (M = 44).
    struct Case {
        const char* what;
        bool held_over_second;                     // the left button held at (14, 46) on opening
        std::vector<std::tuple<int, int, int>> clicks;   // row, column, button
        int16_t result;
        size_t tones;
    };
    const Case cases[] = {
        {"held over the second button selects it", true, {}, 2, 0},
        {"release beside the button or on another row refused, then on it accepted", false,
         {{14, 34, 0}, {13, 36, 0}, {14, 35, 0}}, 1, 4},
        {"a right click cancels", false, {{3, 3, 1}}, 0, 0},
    };
    for (const Case& k : cases) {
        Rig r;
        r.pc.mouse.installed = true;
        for (int16_t fn : {0, 1}) {                // reset, then show the pointer
            int16_t a = fn, b = 0, c = 0, d = 0;
            r.pc.mouse.call(a, b, c, d);
        }
        if (k.held_over_second) {
            r.pc.mouse.move(14, 46);
            r.pc.mouse.press(0);
            // Button 1 is the one whose click cancels. If this release were still counted once the
            // box is open, the result would be 0 instead of 2.
            r.pc.mouse.release(1);                 // an old release: thrown away on opening
        }
        for (const auto& [row, col, button] : k.clicks) r.face.click(row, col, button);
        if (k.held_over_second) r.face.key("\r");
        const BoxStyle style{.frame = 12, .background = 1, .text = 3, .keycolour = 6, .shadow = 1,
                             .mouse = 1, .beep = 1};
        int16_t result = -1;
        EXPECT_FALSE(r.run([&] {
            result = CHOOSEBX(r.s, 10, 30, "ELIJA UNA OPCION", "", "ACEPTA", "RECHAZA", 1, 1, style);
        })) << k.what;
        EXPECT_EQ(result, k.result) << k.what;
        EXPECT_EQ(r.face.tones.size(), k.tones) << k.what;
        EXPECT_TRUE(r.pc.mouse.pointer_shown()) << k.what;
    }
}

// The form's descriptions are the form's own: accepted or not, the confirmation
// leaves the program's lines (a database's names) as they were.
TEST(SpineChooseBox, ConfirmAcceptsOnlyTheFirstButtonAndLeavesTheLines) {
    // 2 stands here for any answer that is not an acceptance: Esc, for which CHOOSEBX gives 0,
    // must make CONFIRM false just as the second button does.
    for (const auto& [keys, expect] : std::vector<std::pair<std::string, int>>{
             {"\r", 1}, {"r", 2}, {"\x1b", 2}}) {
        Rig rig;
        rig.s.st.NITEMS = 3;
        // One line more than NITEMS is filled, so a write just past the list would be noticed too.
        for (int i = 1; i <= 4; ++i) rig.s.st.LINES(i) = "L" + std::to_string(i);
        rig.face.key(keys);
        bool accepted = false;
        EXPECT_FALSE(rig.run([&] { accepted = CONFIRM(rig.s); }));
        EXPECT_EQ(accepted, expect == 1);   // the box's title is checked with its geometry
        for (int i = 1; i <= 4; ++i) EXPECT_EQ(rig.s.st.LINES(i), "L" + std::to_string(i));
        EXPECT_EQ(rig.s.st.NITEMS, 3);
    }
}

TEST(SpineHeader, TitleColumnsColoursAndLocks) {
    // These columns fit 40 less half the length, with halves going to the even neighbour: 19 gives
    // 30.5 and 21 gives 29.5, and both become 30, while 30 gives exactly 25.
    for (const auto& [len, col] : std::vector<std::pair<int, int>>{{19, 30}, {20, 30}, {21, 30}, {30, 25}}) {
        Rig rig;
        rig.s.st.COLORFLAG = -1;
        rig.pc.kbd.set_flags(Keyboard::INSERT | Keyboard::SCROLL | 0x03);
        // A narrowed text window is set first, because the header lies on rows above 5 and must
        // open the view to the full 25 rows again.
        rig.pc.screen.view_print(5, 20);
        SCRHEADER(rig.s, std::string(len, 'T'));
        EXPECT_EQ(rig.ch(2, col), 'T') << len;
        EXPECT_EQ(rig.ch(2, col - 1), ' ') << len;
        // Insert and Scroll are switched off, Caps and Num on, and the two low bits stay as they
        // were.
        EXPECT_EQ(rig.pc.kbd.flags(), Keyboard::CAPS | Keyboard::NUM | 0x03);
        EXPECT_EQ(rig.pc.screen.view_top(), 1);
        EXPECT_EQ(rig.pc.screen.view_bottom(), 25);
        EXPECT_EQ(rig.pc.screen.color_attr(), 7);
    }
    Rig rig;
    BACKDROP(rig.s);
    rig.s.st.COLORFLAG = -1;
    SCRHEADER(rig.s, "ACERCA DEL PROGRAMA");
    // The frame runs from column 3 to 75: 2 cells of shade, 73 of frame and 5 of shade make the
    // 80. Its shadow takes columns 76 and 77.
    EXPECT_EQ(rig.row(1), "░░╔" + U(STRING(71, 205)) + "╗░░░░░");
    EXPECT_EQ(cells(rig, 3, 76, 2), "▒▒");
    EXPECT_EQ(cells(rig, 4, 5, 27), U(STRING(27, 177)));
    EXPECT_EQ(rig.attr(1, 3), 0x17);
    EXPECT_EQ(rig.attr(2, 30), 0x1C);
    EXPECT_EQ(rig.attr(2, 76), 0x07);
    EXPECT_EQ(cells(rig, 4, 32, 18), "(C) ZUNDO SOFTWARE");
    EXPECT_EQ(rig.attr(4, 32), 0x70);
    EXPECT_EQ(rig.attr(4, 5), 0x07);                   // the band keeps the colours under it
    // With COLORFLAG 0 the frame and the title lose their separate colours and both become 0x70.
    rig.s.st.COLORFLAG = 0;
    SCRHEADER(rig.s, "ACERCA DEL PROGRAMA");
    EXPECT_EQ(rig.attr(1, 3), 0x70);
    EXPECT_EQ(rig.attr(2, 30), 0x70);
}
