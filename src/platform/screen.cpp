#include "platform/screen.h"

#include "platform/basic_error.h"

namespace {
bool on_screen(int row, int col) {
    return row >= 1 && row <= Screen::ROWS && col >= 1 && col <= Screen::COLS;
}
int index(int row, int col) { return (row - 1) * Screen::COLS + (col - 1); }
}  // namespace

Cell Screen::cell(int row, int col) const {
    if (!on_screen(row, col)) return Cell{0, 0};
    return cells_[index(row, col)];
}

void Screen::set_cell(int row, int col, Cell c) {
    if (!on_screen(row, col)) return;
    cells_[index(row, col)] = c;
    ++version_;
}

void Screen::set_char(int row, int col, uint8_t ch) {
    if (!on_screen(row, col)) return;
    cells_[index(row, col)].ch = ch;
    ++version_;
}

void Screen::set_attr(int row, int col, uint8_t attr) {
    if (!on_screen(row, col)) return;
    cells_[index(row, col)].attr = attr;
    ++version_;
}

Cell Screen::at(int offset) const {
    if (offset < 0 || offset >= ROWS * COLS) return Cell{0, 0};
    return cells_[offset];
}

void Screen::put(int offset, Cell c) {
    if (offset < 0 || offset >= ROWS * COLS) return;
    cells_[offset] = c;
    ++version_;
}

void Screen::locate(int row, int col) {
    if (!on_screen(row, col)) RAISE(5);
    row_ = row;
    col_ = col;
    ++version_;
}

void Screen::color(int fg, int bg) {
    if (fg < 0 || fg > 31 || bg < 0 || bg > 15) RAISE(5);
    attr_ = static_cast<uint8_t>((bg & 7) * 16 + (fg & 15) + ((fg & 16) ? 128 : 0));
}

void Screen::scroll_up(int top, int bottom, uint8_t attr) {
    if (top < 1) top = 1;
    if (bottom > ROWS) bottom = ROWS;
    if (top > bottom) return;
    for (int r = top; r < bottom; ++r)
        for (int c = 1; c <= COLS; ++c) cells_[index(r, c)] = cells_[index(r + 1, c)];
    for (int c = 1; c <= COLS; ++c) cells_[index(bottom, c)] = Cell{' ', attr};
    ++version_;
}

// A line feed: column 1 of the next row; from the region's bottom row the region
// scrolls and the cursor stays on that row.
void Screen::newline_() {
    col_ = 1;
    if (row_ == view_bottom_) {
        scroll_up(view_top_, view_bottom_, attr_);
    } else if (row_ < ROWS) {
        ++row_;
    }
}

void Screen::print(std::string_view text, bool newline) {
    for (unsigned char ch : text) {
        // The wrap after column 80 waits for the next character, so that a full
        // row followed by a line feed advances only once.
        if (col_ > COLS) newline_();
        cells_[index(row_, col_)] = Cell{ch, attr_};
        ++col_;
    }
    if (newline) newline_();
    ++version_;
}

void Screen::cls() {
    for (int r = view_top_; r <= view_bottom_; ++r)
        for (int c = 1; c <= COLS; ++c) cells_[index(r, c)] = Cell{' ', attr_};
    row_ = view_top_;
    col_ = 1;
    ++version_;
}

void Screen::view_print(int top, int bottom) {
    if (top < 1 || bottom > ROWS || top > bottom) RAISE(5);
    view_top_ = top;
    view_bottom_ = bottom;
    row_ = top;
    col_ = 1;
    ++version_;
}
