/*
 * Draws text and boxes straight into the screen's cells. Strings go through put_text, which turns
 * a row and column into a linear offset and writes on from there; CLREOL sets its cells by row and
 * column instead. Each drawing function calls pc.changed() after its cells are written, and a
 * growing box does so after every step, so that the stages can be shown.
 */
#include "screen/video.h"

#include "platform/attr.h"
#include "platform/cp437.h"
#include "platform/machine.h"
#include "screen/basic.h"

namespace {

int offset_of(int row, int col) { return (row - 1) * Screen::COLS + (col - 1); }

// The colour numbers of a box: background low three bits, blink from bit 4 of the
// foreground.
int box_attr(int fg, int bg) { return Attr::colour(fg, bg).byte; }

// Text runs on through the cell memory like the adapter's, so a line that passes
// column 80 continues on the next row.
void put_text(Machine& pc, const std::string& text, int row, int col, int attr) {
    int off = offset_of(row, col);
    for (unsigned char ch : text) {
        // The old cell is read first so that a negative attr leaves its attribute in place.
        Cell c = pc.screen.at(off);
        c.ch = ch;
        if (attr >= 0) c.attr = static_cast<uint8_t>(attr);
        pc.screen.put(off, c);
        ++off;
    }
}

}  // namespace

void VPRINT(Machine& pc, const std::string& text, int row, int col) {
    if (text.empty()) return;
    put_text(pc, text, row, col, -1);
    pc.changed();
}

void VPRINTA(Machine& pc, const std::string& text, int row, int col, int attr) {
    if (text.empty()) return;
    // The mask keeps the value from being negative: -1 is written as 255 instead of being taken
    // for put_text's mark to keep attributes.
    put_text(pc, text, row, col, attr & 0xFF);
    pc.changed();
}

namespace {

struct BoxChars {
    std::string tl, h, tr, side, bl, br;
};

BoxChars vbox_chars(Frame frame) {
    switch (frame) {
    case Frame::SINGLE: return {T("┌"), T("─"), T("┐"), T("│"), T("└"), T("┘")};
    case Frame::DOUBLE: return {T("╔"), T("═"), T("╗"), T("║"), T("╚"), T("╝")};
    case Frame::DOUBLE_SIDES: return {T("╓"), T("─"), T("╖"), T("║"), T("╙"), T("╜")};
    case Frame::DOUBLE_TOP:
    case Frame::BLOCK: return {T("╒"), T("═"), T("╕"), T("│"), T("╘"), T("╛")};
    case Frame::NONE: break;
    }
    return {" ", " ", " ", " ", " ", " "};
}

void draw_box(Machine& pc, int left, int top, int right, int bottom, const std::string& title,
              const BoxChars& bc, bool shadow, int attr, int shadow_attr) {
    const int w = right - left + 1;
    // STRING raises an error on a negative count, so a rectangle turned inside out gets a width of
    // 0.
    const int inner = w < 0 ? 0 : w;
    std::string top_line = bc.tl + STRING(inner, bc.h[0]) + bc.tr;
    const std::string mid_line = bc.side + std::string(inner, ' ') + bc.side;
    const std::string bot_line = bc.bl + STRING(inner, bc.h[0]) + bc.br;
    // A title that does not fit with its brackets is left out, not cut. At w = 10 seven characters
    // still fit (9 < 10), eight do not. Replacing from index 1 keeps the corner.
    if (!title.empty() && static_cast<int>(title.size()) + 2 < w)
        top_line.replace(1, title.size() + 2, "[" + title + "]");

    put_text(pc, top_line, top - 1, left - 1, attr);
    for (int r = top; r <= bottom + 1; ++r) {
        // The shadow falls to the lower left: two columns beside the frame, starting one row below
        // its top edge.
        if (shadow) put_text(pc, "  ", r, left - 3, shadow_attr);
        put_text(pc, r <= bottom ? mid_line : bot_line, r, left - 1, attr);
    }
    // With left = 10 and right = 19 this covers columns 7 to 18 under a frame that spans 9 to 20.
    if (shadow) put_text(pc, std::string(inner + 2, ' '), bottom + 2, left - 3, shadow_attr);
}

}  // namespace

void VBOX(Machine& pc, Rect inside, const std::string& title, Frame frame, int flags, int fg, int bg) {
    const int left = inside.left, top = inside.top, right = inside.right, bottom = inside.bottom;
    const int attr = box_attr(fg, bg);
    // The background bits are zero, so the shadow's blanks show as black.
    const int shadow_attr = fg & 15;
    const bool shadow = flags > 1;
    const BoxChars bc = vbox_chars(frame);
    if (!(flags & 1)) {
        draw_box(pc, left, top, right, bottom, title, bc, shadow, attr, shadow_attr);
        pc.changed();
        return;
    }
    // Start from the middle: columns 10 to 30 give hw = 10 and both edges at 20.
    const int hw = (right - left) / 2, hh = (bottom - top) / 2;
    int l = left + hw, r = right - hw, t = top + hh, b = bottom - hh;
    for (;;) {
        // Each round moves the sides by up to three columns and the top and bottom by one row,
        // stopping at the target. From column 20 the sides go 17/23, 14/26, 11/29, 10/30. An edge
        // that arrives early waits there, and the loop ends once all four have arrived.
        l = l - 3 < left ? left : l - 3;
        r = r + 3 > right ? right : r + 3;
        t = t > top ? t - 1 : top;
        b = b < bottom ? b + 1 : bottom;
        draw_box(pc, l, t, r, b, title, bc, shadow, attr, shadow_attr);
        pc.changed();
        if (l == left && r == right && t == top && b == bottom) break;
    }
}

void CLREOL(Machine& pc) {
    Screen& sc = pc.screen;
    const int row = sc.row(), col = sc.col();
    const uint8_t attr = sc.cell(row, col).attr;
    for (int c = col; c <= Screen::COLS; ++c) sc.set_cell(row, c, Cell{' ', attr});
    pc.changed();
}

int16_t ISCOLOR(Machine& pc) { return pc.colour() ? -1 : 0; }

int16_t VIDEO(Machine& pc) { return pc.colour() ? 1 : 0; }
