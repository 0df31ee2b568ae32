/*
 * Checks the GETFIELD text-field editor by feeding it scripted keys and reading back its result,
 * its leaving key, the starting text it rewrites, its tones and the screen. The keys must be
 * queued on the rig before the editor starts, since rig.run returns true as soon as the script is
 * used up while the field still waits. Finished edits are judged by the returned strings;
 * unfinished ones leave the screen frozen, so that cells, colours and cursor can be inspected.
 * Mouse tests prepare the driver and the clicks on the same rig before the edit begins.
 */
#include <gtest/gtest.h>

#include <vector>

#include "dialogs/getfield.h"
#include "platform/cp437.h"
#include "rig.h"
#include "screen/basic.h"
#include "screen_util.h"

namespace {

// The positional order is type, length, starting text, mode, mouse, beep, so a case can stop at
// the last value that differs from the defaults. Mode 1 inserts and mode 0 overwrites: Left and
// then Z on "ABC" gives ABZC in a field of 4 under mode 1, and ABZ in a field of 3 under mode 0.
struct Field {
    Field(std::string t = "X", int16_t l = 10, std::string i = "", int16_t m = 1, int16_t ms = 0,
          int16_t b = 1)
        : type(std::move(t)), len(l), initial(std::move(i)), mode(m), mouse(ms), beep(b) {}
    std::string type;
    int16_t len;
    std::string initial;
    int16_t mode, mouse, beep;
};

// When script_ran_out is true the editor was stopped while waiting, so result and exit say nothing
// about a finished edit and the tests look at the screen instead.
struct Outcome {
    std::string result, exit, initial;
    int clicks = 0;
    bool script_ran_out = false;
};

// The field is a copy because GETFIELD writes into f.initial; the case tables stay as they are and
// o.initial carries the change out. The field sits at row 5, column 10, and the screen checks
// further down depend on that position.
Outcome edit(Rig& rig, Field f, const std::vector<std::string>& keys) {
    for (const auto& k : keys) rig.face.key(k);
    const FieldStyle style{.fill = 176, .fgEdit = 12, .bgEdit = 4, .fgDone = 14, .bgDone = 1,
                           .mode = f.mode, .curIns = 1, .curOvr = 15, .mouse = f.mouse, .beep = f.beep};
    Outcome o;
    o.script_ran_out = rig.run([&] { GETFIELD(rig.s, 5, 10, f.len, f.type, style, f.initial, o.result, o.exit); });
    o.initial = f.initial;
    // The signal for a refused key is a 700 Hz tone; counting that pitch leaves tones of other
    // pitches out.
    for (const auto& t : rig.face.tones) o.clicks += t.hz == 700;
    return o;
}

using namespace key;

}  // namespace

// Runs one table through types, modes and editing keys. All cases leave with Enter, so a single
// exit check serves them all.
TEST(KitGetfield, TypesInsertOverwriteAndEditingKeys) {
    struct Case {
        const char* what;
        Field f;
        std::vector<std::string> keys;
        std::string result;
        int clicks;
    };
    // A refused key clicks once and changes nothing: in type F the keys - 5 - . give "-5." with
    // one click for the second minus. Cursor rules show in where Z lands: End on a full "ABC" of
    // length 3 rests on the last character, so overwriting gives ABZ, while in a field of 5 it
    // rests after the text and gives ABCZ. Left at the first position is silent, but Backspace
    // there clicks.
    const Case cases[] = {
        {"X turns to capitals", {"X"}, {"a", "b", ENTER}, "AB", 0},
        {"x keeps the case", {"x"}, {"a", "b", ENTER}, "ab", 0},
        {"X takes any character", {"X"}, {T("ñ"), "%", ENTER}, T("ñ%"), 0},
        {"F minus only first", {"F"}, {"-", "5", "-", ".", ENTER}, "-5.", 1},
        {"F nothing before the sign", {"F"}, {"-", "5", HOME, "7", ENTER}, "-5", 1},
        {"f minus after a digit", {"f"}, {"5", "-", ENTER}, "5", 1},
        {"W digits and minus", {"W"}, {"-", "1", ".", "a", ENTER}, "-1", 2},
        {"I digits only", {"I"}, {".", "-", "3", "a", ENTER}, "3", 3},
        {"YN as typed", {"YN"}, {"y", "s", "N", ENTER}, "yN", 1},
        {"yn same class", {"yn"}, {"n", "x", ENTER}, "n", 1},
        {"A capitals, digits, minus, blank", {"A"}, {"a", "1", " ", "-", T("é"), "%", ENTER}, "A1 -", 2},
        {"a keeps the case", {"a"}, {"a", "Z", ENTER}, "aZ", 0},
        {"B letters only", {"B"}, {"a", "1", " ", "b", ENTER}, "ab", 2},
        {"empty type takes all", {""}, {"a", "#", ENTER}, "a#", 0},
        {"zero length takes nothing", {"X", 0}, {"a", ENTER}, "", 1},
        {"insert with a full buffer", {"X", 3, "ABC"}, {"D", ENTER}, "ABC", 1},
        {"insert in the middle", {"X", 4, "ABC"}, {key::LEFT, "Z", ENTER}, "ABZC", 0},
        {"insert full, cursor inside", {"X", 3, "ABC"}, {HOME, "Z", ENTER}, "ABC", 1},
        {"overwrite the last character", {"X", 3, "ABC", 0}, {key::LEFT, "Z", ENTER}, "ABZ", 0},
        {"overwrite past the field", {"X", 3, "ABC", 0}, {HOME, key::RIGHT, key::RIGHT, key::RIGHT, key::RIGHT, "Z", ENTER}, "ABC", 1},
        {"overwrite appends", {"X", 5, "AB", 0}, {"C", ENTER}, "ABC", 0},
        {"Insert key switches mode", {"X", 5, "ABC", 1}, {HOME, INS, "Z", ENTER}, "ZBC", 0},
        {"End on a full buffer", {"X", 3, "ABC", 0}, {HOME, END, "Z", ENTER}, "ABZ", 0},
        {"End on a short buffer", {"X", 5, "ABC", 0}, {HOME, END, "Z", ENTER}, "ABCZ", 0},
        {"Backspace at pos 1", {"X", 5, "AB"}, {HOME, BKSP, ENTER}, "AB", 1},
        {"Backspace inside", {"X", 5, "ABC"}, {key::LEFT, BKSP, ENTER}, "AC", 0},
        {"Backspace empties", {"X", 5, "A"}, {BKSP, BKSP, ENTER}, "", 1},
        {"Delete on empty", {"X", 5, ""}, {DEL, ENTER}, "", 1},
        {"Delete at pos 1", {"X", 5, "ABC"}, {HOME, DEL, ENTER}, "BC", 0},
        {"Delete inside", {"X", 5, "ABC"}, {HOME, key::RIGHT, DEL, ENTER}, "AC", 0},
        {"Delete past the text", {"X", 5, "ABC"}, {DEL, ENTER}, "ABC", 0},
        {"Left at pos 1 stays", {"X", 5, "AB"}, {HOME, key::LEFT, "Z", ENTER}, "ZAB", 0},
        {"leading blanks go, trailing stay", {"x", 10}, {" ", " ", "A", "B", " ", ENTER}, "AB ", 0},
        {"beep 0 is silent", {"I", 5, "", 1, 0, 0}, {"a", ".", ENTER}, "", 0},
    };
    for (const Case& c : cases) {
        Rig rig;
        const Outcome o = edit(rig, c.f, c.keys);
        EXPECT_FALSE(o.script_ran_out) << c.what;
        EXPECT_EQ(o.result, c.result) << c.what;
        EXPECT_EQ(o.exit, "\r") << c.what;
        EXPECT_EQ(o.clicks, c.clicks) << c.what;
    }
}

// Keys with a one-byte code come back as that byte, and extended keys as their scan code alone,
// which is why Up reads "H" (72) and Down "P" (80).
TEST(KitGetfield, LeavingKeys) {
    struct Case {
        std::string key, exit;
    };
    const Case cases[] = {
        {ENTER, "\r"}, {TAB, "\t"}, {ESC, "\x1b"}, {SHIFT_TAB, CHR(15)}, {UP, "H"}, {DOWN, "P"},
        {PGUP, "I"}, {PGDN, "Q"}, {F1, ";"}, {F10, "D"}, {F11, CHR(133)}, {F12, CHR(134)},
        // Alt+F1 has the scan code of a small h: it is no Up arrow, even in an "X" field.
        {ext(104), CHR(104)},
    };
    for (const Case& c : cases) {
        Rig rig;
        // The typed c is kept whichever key ends the field, Esc included: the editor reports the
        // key and leaves cancelling to its caller.
        const Outcome o = edit(rig, {"X", 10, "AB"}, {"c", c.key});
        // Many of these keys do not print, so a failure shows the last byte as a number; the cast
        // to uint8_t keeps codes above 127 from appearing negative.
        EXPECT_EQ(o.exit, c.exit) << int(static_cast<uint8_t>(c.key.back()));
        EXPECT_EQ(o.result, "ABC");
    }
}

// No character is typed here, so the cut from six characters to three comes from opening the
// field, not from editing it.
TEST(KitGetfield, CutInitialTextIsWrittenBack) {
    Rig rig;
    const Outcome o = edit(rig, {"X", 3, "ABCDEF"}, {UP});
    EXPECT_EQ(o.initial, "ABC");
    EXPECT_EQ(o.result, "ABC");
    EXPECT_EQ(o.exit, "H");
}

TEST(KitGetfield, DrawingCursorAndFinalDisplay) {
    Rig rig;
    // Mid-edit: the script runs out while the field waits.
    Outcome o = edit(rig, {"X", 6, "AB", 1}, {"c"});
    ASSERT_TRUE(o.script_ran_out);
    const Screen& sc = rig.pc.screen;
    // A changed field shows the fill after its text, in the editing colours.
    EXPECT_EQ(screen_cells(sc, 5, 10, 6), "ABC" + STRING(3, 176));
    // Column 15 is the last of the six cells (10 to 15), so the editing colours cover the whole
    // field and not just the text.
    EXPECT_EQ(sc.cell(5, 15).attr, 4 * 16 + 12);
    EXPECT_EQ(sc.row(), 5);
    // Three characters from column 10 put the waiting cursor at 10 + 3 = 13.
    EXPECT_EQ(sc.col(), 13);
    EXPECT_TRUE(sc.cursor_visible());
    EXPECT_EQ(sc.cursor_start(), 1);
    EXPECT_EQ(sc.cursor_stop(), 7);

    Rig rig2;
    o = edit(rig2, {"X", 6, "AB", 0}, {});
    ASSERT_TRUE(o.script_ran_out);
    // An unchanged starting text is followed by blanks; overwrite mode has its own cursor.
    EXPECT_EQ(screen_cells(rig2.pc.screen, 5, 10, 6), "AB    ");
    EXPECT_EQ(rig2.pc.screen.cursor_start(), 15);

    Rig rig3;
    o = edit(rig3, {"X", 6, "", 1}, {});
    // With no starting text the fill covers the whole field at once, before a key is pressed.
    EXPECT_EQ(screen_cells(rig3.pc.screen, 5, 10, 6), STRING(6, 176));

    Rig rig4;
    // The leading blank is dropped on Enter, so the text moves to the first cell and blanks
    // replace the fill in the finished colours.
    o = edit(rig4, {"x", 6, "", 1}, {" ", "a", ENTER});
    EXPECT_EQ(screen_cells(rig4.pc.screen, 5, 10, 6), "a     ");
    EXPECT_EQ(rig4.pc.screen.cell(5, 15).attr, 1 * 16 + 14);
    EXPECT_EQ(rig4.pc.screen.cell(5, 16), (Cell{' ', 7}));  // nothing beyond the field
    EXPECT_FALSE(rig4.pc.screen.cursor_visible());
}

TEST(KitGetfield, MouseClicks) {
    {   // A click ends the field with its cell, when the driver is there.
        Rig rig;
        rig.pc.mouse.installed = true;
        int16_t m1 = 1, m2 = 0, m3 = 0, m4 = 0;
        rig.pc.mouse.call(m1, m2, m3, m4);  // the pointer is shown before, and after
        // The click is queued after the letter, so the field has already taken "a" when the click
        // ends it. The key list given to edit() stays empty because its keys would come after the
        // click.
        rig.face.key("a").click(12, 40);
        Outcome o = edit(rig, {"X", 5, "", 1, 1}, {});
        EXPECT_EQ(o.exit, "12:40");
        EXPECT_EQ(o.result, "A");
        EXPECT_TRUE(rig.pc.mouse.pointer_shown());
    }
    {   // A click made before the field opened does not count; 254 typed repeats the last one.
        Rig rig;
        rig.pc.mouse.installed = true;
        // This drives the mouse directly instead of queueing a click, so the press and release are
        // over before GETFIELD starts. The driver still remembers row 3, column 7, which is the
        // place that the 254 key reports.
        rig.pc.mouse.move(3, 7);
        rig.pc.mouse.press(0);
        rig.pc.mouse.release(0);
        Outcome o = edit(rig, {"X", 5, "", 1, 1}, {"b", CHR(254)});
        EXPECT_EQ(o.exit, "3:7");
        EXPECT_EQ(o.result, "B");
    }
    {   // Without the mouse switch clicks are never seen.
        Rig rig;
        rig.pc.mouse.installed = true;
        rig.face.click(12, 40);
        Outcome o = edit(rig, {"X", 5, "", 1, 0}, {ENTER});
        EXPECT_EQ(o.exit, "\r");
    }
    {   // A right click is no click of the field, and does not keep it awake.
        Rig rig;
        rig.pc.mouse.installed = true;
        // The third argument selects the right button. Enter has to end the field, and the exit
        // text proves that the click did not.
        rig.face.click(12, 40, 1);
        Outcome o = edit(rig, {"X", 5, "", 1, 1}, {"a", ENTER});
        EXPECT_EQ(o.exit, "\r");
        EXPECT_EQ(o.result, "A");
    }
    {   // Switch on, no driver: the keyboard alone.
        Rig rig;
        rig.face.click(12, 40);
        Outcome o = edit(rig, {"X", 5, "", 1, 1}, {ENTER});
        EXPECT_EQ(o.exit, "\r");
    }
}
