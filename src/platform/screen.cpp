#include "platform/screen.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/attr.h"
#include "platform/basic_error.h"

namespace {
// N characters into cells through copies that nothing else can reach, which the
// compiler turns into a few vector steps.
template <size_t N>
void chunk(Cell* out, const char* in, uint8_t attr) {
    uint8_t chars[N];
    std::memcpy(chars, in, N);
    uint8_t cells[2 * N];   // character, attribute, as a Cell lies in memory
    for (size_t j = 0; j < N; ++j) {
        cells[2 * j] = chars[j];
        cells[2 * j + 1] = attr;
    }
    std::memcpy(out, cells, sizeof cells);
}
}  // namespace

// Sixteen at a time, the rest as one more chunk that ends with the text (writing
// some cells twice, with the same): one by one, a field's last few characters
// cost as much as the rest.
void to_cells(Cell* out, std::string_view text, uint8_t attr) {
    const char* in = text.data();
    const size_t n = text.size();
    if (n >= 16) {
        size_t i = 0;
        for (; i + 16 <= n; i += 16) chunk<16>(out + i, in + i, attr);
        if (i < n) chunk<16>(out + n - 16, in + n - 16, attr);
    } else if (n >= 8) {
        chunk<8>(out, in, attr);
        chunk<8>(out + n - 8, in + n - 8, attr);
    } else {
        for (size_t i = 0; i < n; ++i) out[i] = Cell{static_cast<uint8_t>(in[i]), attr};
    }
}

namespace {
bool on_screen(int row, int col) {
    return row >= 1 && row <= Screen::ROWS && col >= 1 && col <= Screen::COLS;
}

// A row of blanks in attr, four cells a word. Filled cell by cell it stalled the
// processor on every scroll of a long listing, and so did sixteen built in memory
// and copied: each copy waited for the bytes just stored.
void blank_row(Cell* out, uint8_t attr) {
    const Cell blank{' ', attr};
    uint16_t one;
    std::memcpy(&one, &blank, sizeof one);
    const uint64_t four = 0x0001000100010001ull * one;
    static_assert(Screen::COLS % 4 == 0);
    for (int k = 0; k < Screen::COLS; k += 4) std::memcpy(static_cast<void*>(out + k), &four, sizeof four);
}
}  // namespace

static_assert(sizeof(Cell) == 2 && offsetof(Cell, ch) == 0 && offsetof(Cell, attr) == 1,
              "a cell lies in memory as its character, then its attribute");

Screen::Screen() {
    for (int r = 0; r < ROWS; ++r) row_at_[r] = static_cast<uint8_t>(r);
}

int Screen::index(int row, int col) const { return row_at_[row - 1] * COLS + (col - 1); }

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
    return cells_[index(offset / COLS + 1, offset % COLS + 1)];
}

void Screen::put(int offset, Cell c) {
    if (offset < 0 || offset >= ROWS * COLS) return;
    cells_[index(offset / COLS + 1, offset % COLS + 1)] = c;
    ++version_;
}

void Screen::locate(int row, int col) {
    if (!on_screen(row, col)) RAISE(err::ILLEGAL_CALL);
    row_ = row;
    col_ = col;
    ++version_;
}

void Screen::color(int fg, int bg) {
    if (fg < 0 || fg > 31 || bg < 0 || bg > 15) RAISE(err::ILLEGAL_CALL);
    attr_ = Attr::colour(fg, bg).byte;
}

void Screen::scroll_up(int top, int bottom, uint8_t attr) {
    if (top < 1) top = 1;
    if (bottom > ROWS) bottom = ROWS;
    if (top > bottom) return;
    // A long listing scrolls for every line: the rows turn in the ring, and only
    // the row that comes in at the bottom is written.
    const uint8_t leaving = row_at_[top - 1];
    std::memmove(&row_at_[top - 1], &row_at_[top], static_cast<size_t>(bottom - top));
    row_at_[bottom - 1] = leaving;
    blank_row(&cells_[index(bottom, 1)], attr);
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
    const uint8_t attr = attr_;   // a local: the cells written cannot alias it
    size_t done = 0;
    while (done < text.size()) {
        // The wrap after column 80 waits for the next character, so that a full
        // row followed by a line feed advances only once.
        if (col_ > COLS) newline_();
        // What still fits on this row goes in one run.
        const size_t run = std::min(text.size() - done, static_cast<size_t>(COLS + 1 - col_));
        to_cells(&cells_[index(row_, col_)], text.substr(done, run), attr);
        done += run;
        col_ += static_cast<int>(run);
    }
    if (newline) newline_();
    ++version_;
}

void Screen::print(std::span<const Cell> cells, bool newline) {
    size_t done = 0;
    while (done < cells.size()) {
        if (col_ > COLS) {
            // A row scrolled in here takes the colour of the cell that comes next,
            // as it would if the cell's character were printed in its colour.
            const uint8_t attr = attr_;
            attr_ = cells[done].attr;
            newline_();
            attr_ = attr;
        }
        const size_t run = std::min(cells.size() - done, static_cast<size_t>(COLS + 1 - col_));
        std::memcpy(&cells_[index(row_, col_)], cells.data() + done, run * sizeof(Cell));
        done += run;
        col_ += static_cast<int>(run);
    }
    if (newline) newline_();
    ++version_;
}

void Screen::cls() {
    for (int r = view_top_; r <= view_bottom_; ++r) blank_row(&cells_[index(r, 1)], attr_);
    row_ = view_top_;
    col_ = 1;
    ++version_;
}

void Screen::view_print(int top, int bottom) {
    if (top < 1 || bottom > ROWS || top > bottom) RAISE(err::ILLEGAL_CALL);
    view_top_ = top;
    view_bottom_ = bottom;
    row_ = top;
    col_ = 1;
    ++version_;
}
