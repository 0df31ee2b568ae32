#pragma once
// How an attribute byte is shown: colours as terminal colour numbers and the
// attributes to add, for a terminal with direct colour, 256, 16 or 8 colours, or
// none. With 256 colours or more the PC's own colours are drawn; with 16 or 8 the
// ANSI ones, which a theme may change: FAIR16 and FAIR8 draw instead of a pair
// that would lose the PC's contrast in the common palettes the nearest that keeps
// it, COLOUR16 and COLOUR8 the theme's colours as they come (ZORANTE_PALETTE=ansi).
// An 8-colour terminal gets the bright foregrounds as bold, which many terminals
// show in the dim colour: a bright colour on its own dim background (12 on 4, the
// forms' labels) would vanish there, so it is drawn in a contrasting colour.
#include <algorithm>
#include <cstdint>

#include "platform/attr.h"
#include "platform/terminal/pc_palette.h"

namespace tface {

enum class Palette { COLOUR16, COLOUR8, MONO, DIRECT, VGA256, FAIR16, FAIR8 };

inline bool sixteen_or_fewer(Palette p) { return p != Palette::DIRECT && p != Palette::VGA256; }

struct Look {
    int fg = 7, bg = 0;   // terminal colour numbers (ANSI order); unused in MONO
    bool bold = false, blink = false, reverse = false, underline = false;
    bool blank = false;   // the character is not shown
    bool operator==(const Look&) const = default;
};

// PC colour order (blue first) to the terminal's (red first).
inline int ansi_colour(int pc) {
    static constexpr int map[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return map[pc & 7];
}

inline Look look_of(uint8_t attr, Palette p) {
    Look l;
    const int fg = attr & 15, bg = (attr >> 4) & 7;
    l.blink = (attr & 0x80) != 0;
    if (p == Palette::MONO) {
        // As a monochrome adapter shows it: only the patterns it knows.
        // It hides only black on black (and lights a white block for 7 on 7);
        // every other background shows as black, so 12 on 12 is bright text.
        const int f = fg & 7;
        // Bright white on white is the message box's button row: bright text.
        l.blank = (f == 0 && bg == 0) || (fg == 7 && bg == 7);
        l.reverse = bg == 7 && fg != 15;
        l.underline = !l.blank && f == 1 && bg != 7;
        l.bold = !l.blank && (fg & 8) != 0;
        return l;
    }
    // A cell drawn in its own background colour (a password typed in hidden
    // entry) is sent as a blank, so the text cannot be copied or read back.
    l.blank = fg == bg;
    if (p == Palette::VGA256) {
        l.fg = pc_palette::cube_index(fg);
        l.bg = pc_palette::cube_index(bg);
        return l;
    }
    if (p == Palette::DIRECT) {
        // A direct-colour description takes 0-7 as the theme's colours: black
        // goes as the darkest blue that is not one of them.
        l.fg = static_cast<int>(std::max<uint32_t>(pc_palette::vga(fg), 8));
        l.bg = static_cast<int>(std::max<uint32_t>(pc_palette::vga(bg), 8));
        return l;
    }
    if (p == Palette::FAIR16 || p == Palette::FAIR8) {
        const pc_palette::Pair f = pc_palette::fair(fg, bg);
        Look fair = look_of(Attr::of(f.fg, f.bg).blinking(attr & 0x80).byte,
                            p == Palette::FAIR16 ? Palette::COLOUR16 : Palette::COLOUR8);
        fair.blank = l.blank;
        return fair;
    }
    l.fg = ansi_colour(fg);
    l.bg = ansi_colour(bg);
    if (fg & 8) {
        if (p == Palette::COLOUR16) {
            l.fg += 8;
        } else if ((fg & 7) == bg) {
            // Dark grey on black becomes light grey; on blue, red and magenta
            // white, on the light backgrounds black.
            const bool dark = bg == 0 || bg == 1 || bg == 4 || bg == 5;
            l.fg = dark ? 7 : 0;
            l.bold = dark && bg != 0;
        } else {
            l.bold = true;
        }
    }
    return l;
}

}  // namespace tface
