#pragma once
// How an attribute byte is shown: colours as terminal colour numbers and the
// attributes to add, for a 16-colour, an 8-colour or a monochrome terminal.
// An 8-colour terminal gets the bright foregrounds as bold, which many terminals
// show in the dim colour: a bright colour on its own dim background (12 on 4, the
// forms' labels) would vanish there, so it is drawn in a contrasting colour.
#include <cstdint>

namespace tface {

enum class Palette { COLOUR16, COLOUR8, MONO };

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
        l.blank = (f == 0 && bg == 0) || (f == 7 && bg == 7);
        l.reverse = bg == 7;
        l.underline = !l.blank && f == 1 && bg != 7;
        l.bold = !l.blank && (fg & 8) != 0;
        return l;
    }
    // A cell drawn in its own background colour (a password typed in hidden
    // entry) is sent as a blank, so the text cannot be copied or read back.
    l.blank = fg == bg;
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
