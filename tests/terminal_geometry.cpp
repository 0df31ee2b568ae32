#include <gtest/gtest.h>

#include "platform/terminal/geometry.h"

using tface::Origin;
using tface::ScreenCell;
using tface::Size;

TEST(TerminalGeometry, TheScreenSitsInTheMiddleOfALargerWindow) {
    EXPECT_EQ(tface::centred({25, 80}), (Origin{0, 0}));
    EXPECT_EQ(tface::centred({40, 120}), (Origin{7, 20}));
    EXPECT_EQ(tface::centred({26, 81}), (Origin{0, 0}));   // an odd cell left over goes below and right
    EXPECT_EQ(tface::centred({24, 80}), (Origin{0, 0}));   // too small: the notice, no negative origin
}

TEST(TerminalGeometry, MousePositionsAreTranslatedToScreenCells) {
    const Origin o = tface::centred({40, 120});
    struct Case {
        int y, x;
        ScreenCell want;
    };
    const Case cases[] = {
        {7, 20, {1, 1}},      // the screen's first cell
        {31, 99, {25, 80}},   // its last
        {17, 33, {11, 14}},
        {0, 0, {1, 1}},       // the surround counts as the nearest edge
        {39, 119, {25, 80}},
        {10, 5, {4, 1}},
        {3, 60, {1, 41}},
    };
    for (const Case& c : cases) EXPECT_EQ(tface::screen_cell(o, c.y, c.x), c.want) << c.y << "," << c.x;
    EXPECT_EQ(tface::screen_cell({0, 0}, 10, 39), (ScreenCell{11, 40}));   // 80x25: as the terminal says
}

TEST(TerminalGeometry, WindowSizeRequestIsXtermsWindowOperation) {
    EXPECT_EQ(tface::size_request({25, 80}), "\x1b[8;25;80t");
    EXPECT_EQ(tface::size_request({24, 132}), "\x1b[8;24;132t");
    EXPECT_TRUE((Size{25, 80}).holds_screen());
    EXPECT_FALSE((Size{24, 80}).holds_screen());
    EXPECT_FALSE((Size{25, 79}).holds_screen());
}

TEST(TerminalGeometry, AnEightyByTwentyFourWindowShowsRowsTwoToTwentyFive) {
    EXPECT_TRUE(tface::shows_screen({24, 80}));
    EXPECT_FALSE(tface::shows_screen({23, 80}));
    EXPECT_FALSE(tface::shows_screen({24, 79}));
    EXPECT_EQ(tface::placed({24, 80}), (Origin{-1, 0}));    // row 1 above the window
    EXPECT_EQ(tface::placed({24, 100}), (Origin{-1, 10}));
    EXPECT_EQ(tface::placed({25, 80}), (Origin{0, 0}));
    EXPECT_EQ(tface::placed({40, 120}), tface::centred({40, 120}));
    // A click on the window's first row is on screen row 2; its last on row 25.
    EXPECT_EQ(tface::screen_cell(tface::placed({24, 80}), 0, 5), (ScreenCell{2, 6}));
    EXPECT_EQ(tface::screen_cell(tface::placed({24, 80}), 23, 79), (ScreenCell{25, 80}));
}
