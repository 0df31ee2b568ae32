#include <gtest/gtest.h>

#include "platform/terminal/look.h"

using tface::Look;
using tface::Palette;

namespace {

Look colours(int fg, int bg, bool bold = false, bool blink = false) {
    Look l;
    l.fg = fg;
    l.bg = bg;
    l.bold = bold;
    l.blink = blink;
    return l;
}

Look mono(bool bold, bool blink, bool reverse, bool underline, bool blank) {
    Look l;
    l.bold = bold;
    l.blink = blink;
    l.reverse = reverse;
    l.underline = underline;
    l.blank = blank;
    return l;
}

}  // namespace

TEST(TerminalLook, PcColoursInTheTerminalsOrder) {
    // PC 1 blue, 3 cyan, 4 red, 6 brown; terminal 4 blue, 6 cyan, 1 red, 3 yellow.
    const int want[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    for (int pc = 0; pc < 8; ++pc) EXPECT_EQ(tface::ansi_colour(pc), want[pc]) << pc;
}

TEST(TerminalLook, SixteenAndEightColours) {
    struct Case {
        uint8_t attr;
        Palette p;
        Look want;
    };
    const Case cases[] = {
        {0x07, Palette::COLOUR16, colours(7, 0)},
        {0x1F, Palette::COLOUR16, colours(15, 4)},          // white on blue
        {0x4E, Palette::COLOUR16, colours(11, 1)},          // yellow on red
        {0x08, Palette::COLOUR16, colours(8, 0)},           // dark grey
        {0x9C, Palette::COLOUR16, colours(9, 4, false, true)},  // blinking light red
        {0x1F, Palette::COLOUR8, colours(7, 4, true)},      // bright is bold
        {0x4E, Palette::COLOUR8, colours(3, 1, true)},
        {0x8C, Palette::COLOUR8, colours(1, 0, true, true)},
        {0x17, Palette::COLOUR8, colours(7, 4)},
    };
    for (const Case& c : cases) EXPECT_EQ(tface::look_of(c.attr, c.p), c.want) << int(c.attr);
}

TEST(TerminalLook, EightColoursKeepEveryTextReadable) {
    // Bold is dim on many terminals: a bright colour on its own dim background
    // takes a contrasting colour; any other text differs from its background.
    for (int a = 0; a < 256; ++a) {
        const int fg = a & 15, bg = (a >> 4) & 7;
        const Look l = tface::look_of(static_cast<uint8_t>(a), Palette::COLOUR8);
        if (fg == bg) {
            EXPECT_TRUE(l.blank) << a;   // hidden text stays hidden
        } else {
            EXPECT_FALSE(l.blank) << a;
            EXPECT_NE(l.fg, l.bg) << a;
        }
    }
    struct Case {
        uint8_t attr;
        Look want;
    };
    const Case cases[] = {
        {0x4C, colours(7, 1, true)},          // the forms' labels: white on red
        {0x08, colours(7, 0)},                // shadows: light grey on black
        {0x19, colours(7, 4, true)},
        {0x3B, colours(0, 6)},                // light backgrounds take black
        {0x7F, colours(0, 7)},
        {0xCC, colours(7, 1, true, true)},
        {0x4E, colours(3, 1, true)},          // other bright colours stay bold
        {0x1C, colours(1, 4, true)},           // light red on blue
    };
    for (const Case& c : cases) EXPECT_EQ(tface::look_of(c.attr, Palette::COLOUR8), c.want) << int(c.attr);
    // The 16-colour picture is the PC's.
    EXPECT_EQ(tface::look_of(0x4C, Palette::COLOUR16), colours(9, 1));
    EXPECT_EQ(tface::look_of(0x08, Palette::COLOUR16), colours(8, 0));
}

TEST(TerminalLook, CellsInTheirOwnBackgroundAreSentBlank) {
    // Hidden entry types 0 on 0: the characters must never reach the terminal.
    for (Palette p : {Palette::COLOUR16, Palette::COLOUR8, Palette::MONO}) {
        EXPECT_TRUE(tface::look_of(0x00, p).blank);
        EXPECT_FALSE(tface::look_of(0x07, p).blank);
    }
    EXPECT_TRUE(tface::look_of(0x44, Palette::COLOUR16).blank);
    EXPECT_FALSE(tface::look_of(0x4C, Palette::COLOUR16).blank);  // light red on red shows
}

TEST(TerminalLook, MonochromeAsTheAdapterShowsIt) {
    struct Case {
        uint8_t attr;
        Look want;
    };
    const Case cases[] = {
        {0x07, mono(false, false, false, false, false)},  // normal
        {0x0F, mono(true, false, false, false, false)},   // bright
        {0x70, mono(false, false, true, false, false)},   // inverse
        {0x78, mono(true, false, true, false, false)},
        {0x00, mono(false, false, false, false, true)},   // fg = bg: nothing shown
        {0x08, mono(false, false, false, false, true)},
        {0x77, mono(false, false, true, false, true)},
        {0x01, mono(false, false, false, true, false)},   // underline
        {0x09, mono(true, false, false, true, false)},
        {0x87, mono(false, true, false, false, false)},   // blinking
        {0x17, mono(false, false, false, false, false)},  // other backgrounds are black
        {0x4C, mono(true, false, false, false, false)},   // 12 on 12 is bright text
        {0x44, mono(false, false, false, false, false)},
    };
    for (const Case& c : cases) EXPECT_EQ(tface::look_of(c.attr, Palette::MONO), c.want) << int(c.attr);
}
