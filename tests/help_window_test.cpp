// Help lines wider than the help window, and windows the store cannot hold: the
// screen the help was opened over comes back whole, and a window that could not
// be put away again is never drawn.
#include <gtest/gtest.h>

#include "dialogs/scrlmenu.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "rig.h"
#include "screen/video.h"
#include "screen/winstore.h"
#include "screen_util.h"
#include "shell/shell.h"

namespace {

// Digits in turn, so a cut shows where it fell.
std::string digits(size_t n) {
    std::string t(n, ' ');
    for (size_t i = 0; i < n; ++i) t[i] = static_cast<char>('0' + i % 10);
    return t;
}

}  // namespace

TEST(HelpWindow, LongLinesAreCutToTheWindowAndEscGivesTheScreenBack) {
    for (size_t len : {74u, 75u, 100u, 1'000'000u}) {
        Rig rig;
        const std::string line = digits(len);
        rig.write_file("VELMIR.HLP", ":PPAL\r\nCORTA\r\n" + line + "\r\n~~\r\n");
        std::vector<Snapshot> waits;
        rig.face.on_wait = [&] { waits.push_back(snapshot(rig.pc.screen)); };
        rig.face.key(key::F1).key(key::DOWN).key(key::ESC);
        ASSERT_TRUE(rig.run([&] { RUN(rig.s); })) << len;
        ASSERT_GE(waits.size(), 4u) << len;
        // The main menu before F1, the list, the list after Down, the menu again.
        const Snapshot& menu = waits.front();
        const Snapshot& list = waits[2];
        auto cells = [](const Snapshot& sn, int r, int c, int n) { return U(screen_cells(sn, r, c, n)); };
        EXPECT_EQ(cells(list, 9, 6, 74), line.substr(0, 74)) << len;
        EXPECT_EQ(cells(list, 9, 80, 1), "│") << len;            // the frame at column 80
        EXPECT_EQ(cells(list, 7, 80, 1), "╡") << len;
        EXPECT_EQ(list[9 * 80], menu[9 * 80]) << len;             // nothing ran on into row 10
        EXPECT_TRUE(changed_rows(waits.back(), menu).empty()) << len;
        EXPECT_EQ(rig.s.store[8], 0) << len;                      // the store is empty again
    }
}

// A list wider than the store can save is refused as out of memory before anything
// is drawn; the error handler then closes the windows that were open.
TEST(HelpWindow, AListTheStoreCannotHoldIsAnErrorAndDrawsNothing) {
    Rig rig;
    pattern(rig.pc.screen);
    const Snapshot before = snapshot(rig.pc.screen);
    rig.s.st.LINES(1) = digits(1'000'000);
    std::string title = "T";
    const ListStyle style{.frameFg = 3, .frameBg = 1, .selFg = 1, .selBg = 7, .barFg = 11,
                          .barBg = 23, .titleFg = 9, .shadow = 1, .mouse = 0, .beep = 1};
    int16_t result = -1;
    EXPECT_EQ(code_of([&] { result = SCRLMENU(rig.s, title, 5, 5, 12, 1, rig.s.st.LINES, style); }),
              7);
    EXPECT_TRUE(changed_rows(snapshot(rig.pc.screen), before).empty());
    for (uint8_t b : rig.s.store) ASSERT_EQ(b, 0);

    // Through the trampoline: the number shown, then the main menu again.
    Rig r;
    r.write_file("VELMIR.HLP", ":PPAL\r\nUNO\r\n~~\r\n");
    // 2 x 4,274 + 3,210 bytes taken: room for the error's message box (402 bytes)
    // and not for the help's list (562).
    WINSAVE(r.s.pc, r.s.store, Rect{1, 1, 25, 80}, 0, Frame::DOUBLE, 1);
    WINSAVE(r.s.pc, r.s.store, Rect{1, 1, 25, 80}, 0, Frame::DOUBLE, 1);
    WINSAVE(r.s.pc, r.s.store, Rect{1, 1, 19, 78}, 0, Frame::DOUBLE, 1);
    bool shown = false;
    r.face.on_wait = [&] { shown = shown || r.text().find("ANOTE ESTE NUMERO:  7") != std::string::npos; };
    r.face.key(key::F1).key(key::ENTER);
    EXPECT_TRUE(r.run([&] { RUN(r.s); }));
    EXPECT_TRUE(shown) << r.text();
    EXPECT_NE(r.text().find("USA BASE"), std::string::npos) << r.text();
}
