#pragma once
// Shows the emulated screen in the middle of the terminal (the surround in the
// terminal's own background): only the cells that changed since the last time,
// the cursor as the screen says, and a notice instead while the terminal is
// smaller than 80x25.
#include <array>
#include <cstdint>

#include "platform/screen.h"
#include "platform/terminal/geometry.h"
#include "platform/terminal/look.h"

namespace tface {

class Presenter {
public:
    explicit Presenter(Palette p);
    Palette palette() const { return palette_; }
    // Brings the terminal up to date with the screen.
    void present(const Screen& s);
    // The terminal changed size: the next present draws everything afresh.
    void resized();
    // Someone else has written to the terminal: the next present draws every cell
    // and the cursor afresh, on a cleared terminal.
    void redraw();
    bool too_small() const;
    // Where the screen's first cell is drawn.
    Origin origin() const { return origin_; }

private:
    void notice();
    struct Drawn;   // how a cell is drawn: curses attributes, pair, character
    Drawn drawn(Cell c);
    void put(int row, int col, Cell c);
    bool present_few(const Screen& s, int mode);
    short pair_for(int colours, const Look& l);
    Palette palette_;
    Origin origin_;
    std::array<Cell, Screen::ROWS * Screen::COLS> shown_{};
    bool whole_ = true;          // nothing trustworthy on the terminal yet
    bool notice_shown_ = false;
    int cursor_mode_ = -1;       // last curs_set value
    std::array<short, 128> pairs_{};  // an Attr byte without blink -> pair, 0 = not yet made
    short next_pair_ = 1;
    int at_y_ = -1, at_x_ = -1;  // the cursor after the few cells drawn last, -1: unknown
};

}  // namespace tface
