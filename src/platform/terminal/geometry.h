#pragma once
// Where the 80x25 screen sits in the terminal window, and the request that asks
// an xterm-like terminal for a window of a given size.
#include <algorithm>
#include <string>

#include "platform/screen.h"

namespace tface {

struct Size {
    int rows = 0, cols = 0;
    bool holds_screen() const { return rows >= Screen::ROWS && cols >= Screen::COLS; }
    bool operator==(const Size&) const = default;
};

// The terminal cell (0-based) of the screen's row 1, column 1.
struct Origin {
    int top = 0, left = 0;
    bool operator==(const Origin&) const = default;
};

// A larger window shows the screen in its middle.
inline Origin centred(Size window) {
    return {std::max(0, (window.rows - Screen::ROWS) / 2), std::max(0, (window.cols - Screen::COLS) / 2)};
}

// The screen cell (1-based row, column) under terminal cell (y, x), 0-based; a
// point in the surround counts as the nearest cell of the screen, as a PC's
// pointer cannot leave it.
struct ScreenCell {
    int row = 1, col = 1;
    bool operator==(const ScreenCell&) const = default;
};
inline ScreenCell screen_cell(Origin o, int y, int x) {
    return {std::clamp(y - o.top + 1, 1, Screen::ROWS), std::clamp(x - o.left + 1, 1, Screen::COLS)};
}

// xterm's window operation "resize to rows x cols characters": CSI 8 ; rows ; cols t.
inline std::string size_request(Size s) {
    return "\033[8;" + std::to_string(s.rows) + ";" + std::to_string(s.cols) + "t";
}

}  // namespace tface
