#pragma once
// The emulated 80x25 text screen: cells of a CP437 character and an attribute byte
// (bits 0-3 foreground, 4-6 background, 7 blink), a hardware cursor with its shape,
// and printing at the cursor in the current colour inside a scrolling region.
// Rows and columns count from 1.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

struct Cell {
    uint8_t ch = ' ';
    uint8_t attr = 7;
    bool operator==(const Cell&) const = default;
};

// Characters of one colour into cells, e.g. for a row built off the screen.
void to_cells(Cell* out, std::string_view text, uint8_t attr);

class Screen {
public:
    static constexpr int ROWS = 25;
    static constexpr int COLS = 80;
    Screen();

    // Cell memory. Cells outside the 80x25 screen read as {0, 0}; writes there are
    // dropped (that memory is never shown).
    Cell cell(int row, int col) const;
    void set_cell(int row, int col, Cell c);
    void set_char(int row, int col, uint8_t ch);
    void set_attr(int row, int col, uint8_t attr);
    // Linear cell offset 0..1999 = (row-1)*80 + (col-1); text written with this
    // runs on into the next row.
    Cell at(int offset) const;
    void put(int offset, Cell c);

    // Printing at the cursor in the current colour.
    void locate(int row, int col);
    int row() const { return row_; }
    int col() const { return col_ > COLS ? COLS : col_; }
    // Colour numbers as the program gives them: background 0-15 (low three bits
    // count), foreground 0-15, 16-31 blinking.
    void color(int fg, int bg);
    void set_color_attr(uint8_t attr) { attr_ = attr; }
    uint8_t color_attr() const { return attr_; }
    // Writes the text from the cursor on; wraps at column 80, scrolls the region
    // when the cursor leaves its bottom row. newline = a line feed after the text.
    void print(std::string_view text, bool newline = true);
    // The same with cells that bring their own colours, as if each character were
    // printed in its colour: a row built beforehand goes on in one copy.
    void print(std::span<const Cell> cells, bool newline = true);
    // Clears the scrolling region in the current colour; cursor to its top left.
    void cls();
    // The scrolling region; view_print() makes it the whole screen again.
    void view_print(int top, int bottom);
    void view_print() { view_print(1, ROWS); }
    int view_top() const { return view_top_; }
    int view_bottom() const { return view_bottom_; }
    // Scrolls rows top..bottom up by one, the new last row blank in attr.
    void scroll_up(int top, int bottom, uint8_t attr);

    // The hardware cursor.
    void cursor_visible(bool on) { cursor_on_ = on; ++version_; }
    bool cursor_visible() const { return cursor_on_; }
    void cursor_shape(int start, int stop) { cur_start_ = start; cur_stop_ = stop; ++version_; }
    int cursor_start() const { return cur_start_; }
    int cursor_stop() const { return cur_stop_; }

    // Grows with every change; the faces compare it to know when to redraw.
    uint64_t version() const { return version_; }

private:
    void newline_();
    int index(int row, int col) const;  // where a cell is kept
    std::array<Cell, ROWS * COLS> cells_{};
    // The row of cells_ that shows each screen row: scrolling turns this ring
    // instead of moving the cells.
    std::array<uint8_t, ROWS> row_at_{};
    int row_ = 1, col_ = 1;
    uint8_t attr_ = 7;
    int view_top_ = 1, view_bottom_ = ROWS;
    bool cursor_on_ = false;
    int cur_start_ = 6, cur_stop_ = 7;
    uint64_t version_ = 0;
};
