/*
 * Each test scripts keys into a fresh rig, runs DIARY until it returns or the keys run out, then
 * inspects the screen. Tests of a closed diary compare it with a snapshot taken beforehand; the
 * others read the screen as it stood when the keys ended.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "diary/diary.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "rig.h"
#include "screen_util.h"


TEST(Diary, RestoresTheScreenExactly) {
    Rig rig;
    pattern(rig.pc.screen);
    const Snapshot before = snapshot(rig.pc.screen);
    rig.face.key(key::RIGHT).key(key::PGDN).key(key::ENTER).type("hola").key(key::ENTER);
    rig.face.key(key::ENTER).key(key::ESC).key(key::PGUP).key("q");
    // False means DIARY returned by itself; true would mean the script ran out while it still
    // wanted a key.
    EXPECT_FALSE(rig.run([&] { DIARY(rig.s); }));
    EXPECT_EQ(first_difference(snapshot(rig.pc.screen), before), "");
    EXPECT_EQ(rig.pc.screen.color_attr(), 0x1F);
    EXPECT_FALSE(rig.pc.screen.cursor_visible());
}

TEST(Diary, NoteDialogLayout) {
    Rig rig;
    rig.face.set_wall(2026, 6, 1, 10, 0, 0);
    rig.face.key(key::ENTER);
    rig.run([&] { DIARY(rig.s); });
    // T gives one byte per cell, so offsets are columns less one: the label fills 10 to 20 and the
    // 38-cell field starts at 21, which attr counts as column 22.
    const std::string line = T(rig.row(11));
    EXPECT_EQ(line.substr(10, 11), "MENSAJE : [");
    EXPECT_EQ(line.substr(21, 38), std::string(38, '\xB0'));   // the empty field
    EXPECT_EQ(line.substr(61, 1), "]");
    EXPECT_EQ(rig.attr(11, 11), 0x4C);
    EXPECT_EQ(rig.attr(11, 22), 0x4C);   // 12 on 4 while editing
    EXPECT_EQ(U(line.substr(9, 1)), "│");
    EXPECT_EQ(U(line.substr(63, 1)), "│");
    EXPECT_EQ(T(rig.row(9)).substr(9, 55), T("┌") + std::string(53, '\xC4') + T("┐"));
    EXPECT_EQ(T(rig.row(13)).substr(9, 55), T("└") + std::string(53, '\xC4') + T("┘"));
}

TEST(Diary, OpensOnlyOnce) {
    Rig rig;
    pattern(rig.pc.screen);
    const Snapshot before = snapshot(rig.pc.screen);
    rig.s.st.DIARYOPEN = true;
    rig.face.key("x");
    EXPECT_FALSE(rig.run([&] { DIARY(rig.s); }));
    EXPECT_EQ(first_difference(snapshot(rig.pc.screen), before), "");
    // No wait at all shows the "x" was left unread.
    EXPECT_EQ(rig.face.waits, 0);
}

// F11 opens the calculator over the calendar; its F12 must not open a second diary,
// so the "5" typed next is the calculator's.
TEST(Diary, CalculatorInTheDiaryOpensNoSecondDiary) {
    Rig rig;
    pattern(rig.pc.screen);
    const Snapshot before = snapshot(rig.pc.screen);
    rig.face.key(key::F11).key(key::F12).key("5");
    ASSERT_TRUE(rig.run([&] { DIARY(rig.s); }));
    EXPECT_NE(rig.text().find("5.00"), std::string::npos) << rig.text();
    EXPECT_NE(rig.row(10).find("║Do│Lu│Ma│Mi│Ju│Vi│Sa║"), std::string::npos) << rig.text();

    // The first run stopped with both windows open, so closing them needs a new rig; the same
    // pattern keeps the earlier snapshot valid.
    Rig again;
    pattern(again.pc.screen);
    again.face.key(key::F11).key(key::F12).key("5").key(key::ESC).key(key::ESC);
    EXPECT_FALSE(again.run([&] { DIARY(again.s); }));
    EXPECT_EQ(first_difference(snapshot(again.pc.screen), before), "");
    EXPECT_FALSE(again.s.st.DIARYOPEN);
    EXPECT_FALSE(again.s.st.CALCOPEN);
}
