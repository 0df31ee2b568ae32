/*
 * Runs PICKLIST against a simulated PC and checks the window it draws, the entry number it
 * returns, its clicks and the screen it leaves behind. Keys are queued first, then the call runs
 * until it returns or waits for a key that isn't there. Ending the queue with Enter or Esc
 * therefore tests the result, while leaving those out keeps the window on screen to be read cell
 * by cell. Most lists come from ListRig; the padding and empty-list tests set up their own
 * entries.
 */
#include <gtest/gtest.h>

#include "dialogs/scrlmenu.h"
#include "platform/cp437.h"
#include "rig.h"
#include "screen/basic.h"
#include "screen_util.h"

namespace {

// A list of n entries "ENTRY01" .. on a patterned screen; PICKLIST runs over it.
struct ListRig {
    Rig rig;
    float n;
    std::string title = "elija";
    // PICKLIST gives 0 for Esc and 1 or more for an entry, so -1 still here means the call never
    // returned.
    int16_t chosen = -1;
    explicit ListRig(int count) : n(static_cast<float>(count)) {
        // A varied background makes any cell that is not restored show up in the snapshot
        // comparison.
        pattern(rig.pc.screen);
        rig.s.st.COLORFLAG = -1;
        for (int k = 1; k <= count; ++k) {
            std::string t = std::to_string(k);
            // Two digits keep every entry 7 wide. The count must stay below 100: a third digit
            // makes 2 - size wrap round as unsigned, and the string constructor throws.
            rig.s.st.LINES(k) = "ENTRY" + std::string(2 - t.size(), '0') + t;
        }
    }
    // True when PICKLIST was still waiting after the last queued key, false when it returned and
    // set chosen.
    bool run() {
        return rig.run([&] { chosen = PICKLIST(rig.s, static_cast<int>(n), rig.s.st.LINES, title); });
    }
    // len counts screen cells, not bytes: a frame character is one cell but several bytes in the
    // expected text.
    std::string at(int r, int c, int len) const { return U(screen_cells(rig.pc.screen, r, c, len)); }
    int clicks() const {
        int k = 0;
        for (auto& t : rig.face.tones) k += t.hz == 700;
        return k;
    }
};

const std::string UP_MARK = " ▲ ", DOWN_MARK = " ▼ ", LINE3 = "═══";

}  // namespace

TEST(KitPicklist, ThreeEntriesShrinkTheWindowAndRestoreTheScreen) {
    ListRig l(3);
    ASSERT_TRUE(l.run());  // frozen while it waits
    // Nine cells: the 7 of the widest entry plus two sides, as the title has only 5.
    EXPECT_EQ(l.at(5, 5, 9), "╒═══════╕");
    EXPECT_EQ(l.at(6, 6, 7), "ELIJA  ");   // title in capitals, the odd blanks to the right
    EXPECT_EQ(l.at(7, 5, 9), "╞═══════╡");
    EXPECT_EQ(l.at(8, 6, 7), "ENTRY01");
    EXPECT_EQ(l.at(10, 6, 7), "ENTRY03");
    EXPECT_EQ(l.at(11, 5, 9), "╘═══════╛");  // V = 3: rows 5 .. 11, no marks
    // Attributes are background * 16 + foreground, so this is 3 on 1, or 19.
    EXPECT_EQ(l.rig.attr(5, 5), 1 * 16 + 3);
    EXPECT_EQ(l.rig.attr(6, 6), 1 * 16 + 9);
    EXPECT_EQ(l.rig.attr(8, 6), 7 * 16 + 1);  // selected
    EXPECT_EQ(l.rig.attr(9, 6), 1 * 16 + 3);

    ListRig mono(3);
    mono.rig.s.st.COLORFLAG = 0;
    ASSERT_TRUE(mono.run());
    EXPECT_EQ(mono.rig.attr(8, 6), 7 * 16 + 0);  // selected, black on grey
    EXPECT_EQ(mono.rig.attr(9, 6), 1 * 16 + 3);  // the rest as in colour

    ListRig m(3);
    // Taken after the pattern is laid and before the window opens.
    const Snapshot before2 = snapshot(m.rig.pc.screen);
    m.rig.face.key(key::ENTER);
    EXPECT_FALSE(m.run());
    EXPECT_EQ(m.chosen, 1);
    EXPECT_EQ(first_difference(snapshot(m.rig.pc.screen), before2), "");
    EXPECT_EQ(m.rig.pc.screen.color_attr(), 7);
}

TEST(KitPicklist, KeysOnTwentyEntries) {
    struct Case {
        const char* what;
        std::vector<std::string> keys;
        int result;
    };
    using namespace key;
    std::vector<std::string> down14(14, DOWN);
    // The window shows 12 entries and a page moves by 12: PgDn goes from 1 to 13, and a second one
    // stops at 20 instead of 25.
    const Case cases[] = {
        {"Enter at once", {ENTER}, 1},
        {"Esc", {DOWN, ESC}, 0},
        {"Up at the top stays", {UP, ENTER}, 1},
        {"End", {END, ENTER}, 20},
        {"Down past the end", {END, DOWN, ENTER}, 20},
        {"Home", {END, HOME, ENTER}, 1},
        {"PgDn twice", {PGDN, PGDN, ENTER}, 20},
        {"PgDn then PgUp", {PGDN, PGUP, ENTER}, 1},
        {"a letter does not move", {DOWN, "E", ENTER}, 2},
        {"F1 does not move", {DOWN, F1, ENTER}, 2},
    };
    for (const Case& c : cases) {
        // A fresh rig for each case, so the selection starts at entry 1 and no keys are left over.
        ListRig l(20);
        for (auto& k : c.keys) l.rig.face.key(k);
        EXPECT_FALSE(l.run()) << c.what;
        EXPECT_EQ(l.chosen, c.result) << c.what;
    }
    ListRig l(20);
    l.rig.face.key(UP).key(END).key(DOWN).key(ENTER);
    l.run();
    EXPECT_EQ(l.clicks(), 0);  // Up at 1 and Down at N are silent
    ListRig m(20);
    // A key the list has no use for sounds the 700 Hz click once; Enter adds none.
    m.rig.face.key("x").key(ENTER);
    m.run();
    EXPECT_EQ(m.clicks(), 1);
}

TEST(KitPicklist, ScrollingWindowAndMarks) {
    using namespace key;
    {   // Down from entry 12 scrolls to 2..13 with the up mark.
        ListRig l(20);
        // Eleven presses reach entry 12 on the last row, 19; the twelfth moves the window down by
        // one.
        for (int i = 0; i < 12; ++i) l.rig.face.key(DOWN);
        ASSERT_TRUE(l.run());
        EXPECT_EQ(l.at(8, 6, 7), "ENTRY02");
        EXPECT_EQ(l.at(19, 6, 7), "ENTRY13");
        EXPECT_EQ(l.rig.attr(19, 6), 7 * 16 + 1);
        EXPECT_EQ(l.at(7, 8, 3), UP_MARK);
        EXPECT_EQ(l.at(20, 8, 3), DOWN_MARK);
    }
    {   // End: 9..20, the selection on the last row, the bottom frame line put back.
        ListRig l(20);
        l.rig.face.key(END);
        ASSERT_TRUE(l.run());
        EXPECT_EQ(l.at(8, 6, 7), "ENTRY09");
        EXPECT_EQ(l.at(19, 6, 7), "ENTRY20");
        EXPECT_EQ(l.rig.attr(19, 6), 7 * 16 + 1);
        EXPECT_EQ(l.at(7, 8, 3), UP_MARK);
        EXPECT_EQ(l.at(20, 8, 3), LINE3);
    }
    {   // PgUp from 15 (window 4..15): entry 3 selected in 1..12, the up mark stays.
        ListRig l(20);
        for (int i = 0; i < 14; ++i) l.rig.face.key(DOWN);
        // 15 - 12 selects entry 3; the window top would be 4 - 12 = -8 and is held at 1.
        l.rig.face.key(PGUP);
        ASSERT_TRUE(l.run());
        EXPECT_EQ(l.at(8, 6, 7), "ENTRY01");
        EXPECT_EQ(l.at(10, 6, 7), "ENTRY03");
        EXPECT_EQ(l.rig.attr(10, 6), 7 * 16 + 1);
        EXPECT_EQ(l.at(19, 6, 7), "ENTRY12");
        EXPECT_EQ(l.at(7, 8, 3), UP_MARK);
    }
    {   // ... until the selection reaches entry 1.
        ListRig l(20);
        for (int i = 0; i < 14; ++i) l.rig.face.key(DOWN);
        l.rig.face.key(PGUP).key(HOME);
        ASSERT_TRUE(l.run());
        EXPECT_EQ(l.at(7, 8, 3), LINE3);
    }
    {   // The whole screen comes back after scrolling.
        ListRig l(20);
        const Snapshot before = snapshot(l.rig.pc.screen);
        l.rig.face.key(END).key(PGUP).key(ESC);
        EXPECT_FALSE(l.run());
        EXPECT_EQ(first_difference(snapshot(l.rig.pc.screen), before), "");
    }
}

TEST(KitPicklist, PadsTheCallersEntries) {
    Rig rig;
    rig.s.st.LINES(1) = "ABCDE";
    // The widest of the first n entries sets the width, here 8, so "ABCDE" gains three blanks in
    // the caller's own array.
    rig.s.st.LINES(2) = "ABCDEFGH";
    rig.s.st.LINES(3) = "ABC";
    rig.s.st.LINES(4) = "NOT PART";
    float n = 3;
    std::string title = "t";
    rig.face.key(key::ESC);
    rig.run([&] { PICKLIST(rig.s, static_cast<int>(n), rig.s.st.LINES, title); });
    EXPECT_EQ(rig.s.st.LINES(1), "ABCDE   ");
    EXPECT_EQ(rig.s.st.LINES(3), "ABC     ");
    EXPECT_EQ(rig.s.st.LINES(4), "NOT PART");
    EXPECT_EQ(title, "t");  // the caller's title stays as it was
}

TEST(KitPicklist, EmptyListSelectsNothing) {
    Rig rig;
    // Lies beyond the zero entries passed, so it must not appear in the window.
    rig.s.st.LINES(1) = "~~";
    float n = 0;
    std::string title = "AYUDA";
    int16_t chosen = -1;
    ASSERT_TRUE(rig.run([&] { chosen = PICKLIST(rig.s, static_cast<int>(n), rig.s.st.LINES, title); }));
    // With no entries the title's 5 letters set the width, and the bottom line follows the
    // separator directly.
    EXPECT_EQ(U(screen_cells(rig.pc.screen, 8, 5, 7)), "╘═════╛");  // rows 5..8, nothing on the frame
    // Enter on an empty list gives 0, the same result as Esc.
    rig.face.key(key::DOWN).key(key::ENTER);
    EXPECT_FALSE(rig.run([&] { chosen = PICKLIST(rig.s, static_cast<int>(n), rig.s.st.LINES, title); }));
    EXPECT_EQ(chosen, 0);
}
