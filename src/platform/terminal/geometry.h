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

// The terminal cell (0-based) of the screen's row 1, column 1; -1 for a row
// above the window.
struct Origin {
    int top = 0, left = 0;
    bool operator==(const Origin&) const = default;
};

// A larger window shows the screen in its middle.
inline Origin centred(Size window) {
    return {std::max(0, (window.rows - Screen::ROWS) / 2), std::max(0, (window.cols - Screen::COLS) / 2)};
}

// Where the screen is drawn in a window that can show it: centred in one of
// 80x25 or more; in one of 80x24 (most windows, where the terminal does not
// grow) rows 2-25, row 1 being only the header box's top edge.
inline bool shows_screen(Size window) {
    return window.rows >= Screen::ROWS - 1 && window.cols >= Screen::COLS;
}
inline Origin placed(Size window) {
    Origin o = centred(window);
    if (window.rows == Screen::ROWS - 1) o.top = -1;
    return o;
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
