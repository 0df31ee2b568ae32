#include <gtest/gtest.h>

#include "platform/terminal/look.h"
#include "platform/terminal/pc_palette.h"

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

namespace pal = tface::pc_palette;

TEST(TerminalLook, TwoHundredFiftySixColoursDrawThePcsOwn) {
    // The nearest cube and grey entries, never one of the 16 a theme owns.
    const int want[16] = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};
    for (int pc = 0; pc < 16; ++pc) {
        EXPECT_EQ(pal::cube_index(pc), want[pc]) << pc;
        const uint32_t got = pal::cube_rgb(want[pc]), vga = pal::vga(pc);
        for (int shift : {0, 8, 16})
            EXPECT_LE(std::abs(int((got >> shift) & 255) - int((vga >> shift) & 255)), 10) << pc;
    }
    EXPECT_EQ(tface::look_of(0x4C, Palette::VGA256), colours(203, 124));   // light red on red
    EXPECT_EQ(tface::look_of(0x9C, Palette::VGA256), colours(203, 19, false, true));
    EXPECT_EQ(tface::look_of(0x4C, Palette::DIRECT), colours(0xFF5555, 0xAA0000));
    // Direct colour takes 0-7 as the theme's: black goes as a colour of its own.
    EXPECT_EQ(tface::look_of(0x07, Palette::DIRECT), colours(0xAAAAAA, 8));
    for (Palette p : {Palette::VGA256, Palette::DIRECT, Palette::FAIR16, Palette::FAIR8}) {
        EXPECT_TRUE(tface::look_of(0x44, p).blank);    // hidden text stays hidden
        EXPECT_TRUE(tface::look_of(0x00, p).blank);
        EXPECT_FALSE(tface::look_of(0x4C, p).blank);
    }
}

TEST(TerminalLook, SixteenColoursKeepThePcsContrastInTheCommonPalettes) {
    // Every pair, drawn in xterm's palette and in the Linux console's (the VGA's),
    // keeps 0.85 of the PC's contrast, or 4.5 where the PC had more.
    for (int bg = 0; bg < 8; ++bg) {
        for (int fg = 0; fg < 16; ++fg) {
            if (fg == bg) continue;
            const pal::Pair f = pal::fair(fg, bg);
            EXPECT_NE(f.fg, f.bg);
            const double pc = pal::contrast(pal::vga(fg), pal::vga(bg));
            const double need = std::min(0.85 * pc, 4.5) - 1e-9;
            EXPECT_GE(pal::contrast(pal::xterm_rgb(f.fg), pal::xterm_rgb(f.bg)), need) << fg << " on " << bg;
            EXPECT_GE(pal::contrast(pal::vga(f.fg), pal::vga(f.bg)), need) << fg << " on " << bg;
        }
    }
    // Pairs that already keep it are left alone; the forms' light red on red and
    // on blue change only their foreground.
    EXPECT_EQ(pal::fair(7, 1), (pal::Pair{7, 1}));
    EXPECT_EQ(pal::fair(15, 1), (pal::Pair{15, 1}));
    EXPECT_EQ(pal::fair(0, 7), (pal::Pair{0, 7}));
    EXPECT_EQ(pal::fair(12, 4).bg, 4);
    EXPECT_EQ(pal::fair(12, 1).bg, 1);
    EXPECT_NE(pal::fair(12, 4).fg, 12);
    // The 16-colour look draws the chosen pair; the theme's own (COLOUR16) does not.
    const pal::Pair f = pal::fair(12, 4);
    EXPECT_EQ(tface::look_of(0x4C, Palette::FAIR16), tface::look_of(uint8_t(f.bg << 4 | f.fg), Palette::COLOUR16));
    EXPECT_EQ(tface::look_of(0x4C, Palette::COLOUR16), colours(9, 1));
}

TEST(TerminalLook, MonochromeShowsTheButtonRow) {
    // Bright white on white (the message box's "< OK >") has ink.
    const Look ok = tface::look_of(0x7F, Palette::MONO);
    EXPECT_FALSE(ok.blank);
    EXPECT_TRUE(ok.bold);
    EXPECT_FALSE(ok.reverse);
}
