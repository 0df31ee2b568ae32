// The window stack: saved regions chained through the 12,288-byte store, each a
// 10-byte header (top, left, bottom, right, next; 16-bit little-endian) followed by
// the cells of the window and its shadow margin.
#include "platform/basic_error.h"
#include "platform/bytes.h"
#include "platform/cp437.h"
#include "platform/machine.h"
#include "screen/winstore.h"

namespace {

constexpr int HEADER = 10;
constexpr int STORE = static_cast<int>(sizeof(WindowStore));

int get16(const WindowStore& w, int pos) { return static_cast<int16_t>(le16(&w[pos])); }
unsigned getu16(const WindowStore& w, int pos) { return le16(&w[pos]); }
void put16(WindowStore& w, int pos, int v) { put_le16(&w[pos], static_cast<unsigned>(v)); }

// The entry at pos is usable only when its header lies inside the store and its
// chain link points forward to a header that does too.
bool link_ok(int pos, unsigned next) {
    return next > static_cast<unsigned>(pos) && next + HEADER <= static_cast<unsigned>(STORE);
}

// The free position, and the entry before it (-1 when the stack is empty).
void find_free(const WindowStore& w, int& free_pos, int& prev) {
    int pos = 0;
    prev = -1;
    for (;;) {
        const unsigned next = getu16(w, pos + 8);
        if (next == 0 || !link_ok(pos, next)) break;
        prev = pos;
        pos = static_cast<int>(next);
    }
    free_pos = pos;
}

struct FrameChars {
    uint8_t h, v, tl, tr, br, bl, bottom_h;
};

FrameChars frame_of(Frame frame) {
    auto c = [](const char* u) { return static_cast<uint8_t>(T(u)[0]); };
    switch (frame) {
    case Frame::DOUBLE: return {c("═"), c("║"), c("╔"), c("╗"), c("╝"), c("╚"), c("═")};
    case Frame::SINGLE: return {c("─"), c("│"), c("┌"), c("┐"), c("┘"), c("└"), c("─")};
    case Frame::DOUBLE_TOP: return {c("═"), c("│"), c("╒"), c("╕"), c("╛"), c("╘"), c("═")};
    case Frame::DOUBLE_SIDES: return {c("─"), c("║"), c("╓"), c("╖"), c("╜"), c("╙"), c("─")};
    case Frame::BLOCK: return {c("▀"), c("█"), c("█"), c("█"), c("█"), c("█"), c("▄")};
    case Frame::NONE: break;
    }
    return {' ', ' ', ' ', ' ', ' ', ' ', ' '};
}

void shade(Screen& sc, int row, int col) { sc.set_attr(row, col, 8); }

}  // namespace

void WINSAVE(Machine& pc, WindowStore& store, Rect window, int attr, Frame frame, int shadow) {
    const int top = window.top, left = window.left, bottom = window.bottom, right = window.right;
    const int rows = bottom - top + 2, cols = right - left + 3;
    if (rows < 1 || cols < 1) return;
    const long cells = 2L * rows * cols;
    int pos, prev;
    find_free(store, pos, prev);
    // A window drawn without its region saved could never be taken away again:
    // a region the store cannot hold is out of memory, before anything is drawn.
    if (pos + 20 + cells >= STORE) RAISE(err::OUT_OF_MEMORY);

    Screen& sc = pc.screen;
    int p = pos + HEADER;
    for (int r = top; r <= bottom + 1; ++r)
        for (int c = left; c <= right + 2; ++c) {
            const Cell cell = sc.cell(r, c);
            store[p++] = cell.ch;
            store[p++] = cell.attr;
        }
    put16(store, pos, top);
    put16(store, pos + 2, left);
    put16(store, pos + 4, bottom);
    put16(store, pos + 6, right);
    put16(store, pos + 8, p);

    const FrameChars f = frame_of(frame);
    const auto a = static_cast<uint8_t>(attr & 0xFF);
    // The corners replace characters in a set order: on the top row the left one
    // first, on the bottom row the right one first (it shows in a one-column window).
    auto line = [&](int row, uint8_t h, int first_col, uint8_t first, int last_col, uint8_t last) {
        for (int c = left; c <= right; ++c) sc.set_cell(row, c, Cell{h, a});
        sc.set_char(row, first_col, first);
        sc.set_char(row, last_col, last);
    };
    int row = top;
    line(row, f.h, left, f.tl, right, f.tr);
    ++row;
    if (bottom - top + 1 > 2) {
        for (; row <= bottom - 1; ++row) {
            line(row, ' ', right, f.v, left, f.v);
            if (shadow == 1) {
                shade(sc, row, right + 1);
                shade(sc, row, right + 2);
            }
        }
    }
    line(row, f.bottom_h, right, f.br, left, f.bl);
    if (shadow == 1) {
        shade(sc, row, right + 1);
        shade(sc, row, right + 2);
        for (int c = left + 2; c <= right + 2; ++c) shade(sc, row + 1, c);
    }
    pc.changed();
}

void WINREST(Machine& pc, WindowStore& store) {
    int pos, prev;
    find_free(store, pos, prev);
    if (prev < 0) return;
    const int top = get16(store, prev), left = get16(store, prev + 2);
    const int bottom = get16(store, prev + 4), right = get16(store, prev + 6);
    const int next = static_cast<int>(getu16(store, prev + 8));

    Screen& sc = pc.screen;
    int p = prev + HEADER;
    for (int r = top; r <= bottom + 1 && p + 1 < next; ++r)
        for (int c = left; c <= right + 2 && p + 1 < next; ++c) {
            sc.set_cell(r, c, Cell{store[p], store[p + 1]});
            p += 2;
        }
    for (int i = prev; i <= next && i < STORE; ++i) store[i] = 0;
    pc.changed();
}

int WINDEPTH(const WindowStore& store) {
    int pos, prev;
    find_free(store, pos, prev);
    return pos;
}
