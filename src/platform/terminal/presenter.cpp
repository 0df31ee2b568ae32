#include "platform/terminal/presenter.h"

#include <curses.h>

#include <algorithm>
#include <iterator>
#include <cstdio>
#include <string>

#include "platform/cp437.h"

namespace tface {

Presenter::Presenter(Palette p) : palette_(p) {}

bool Presenter::too_small() const { return !shows_screen({LINES, COLS}); }

void Presenter::resized() {
    whole_ = true;
    notice_shown_ = false;
}

void Presenter::redraw() {
    resized();
    cursor_mode_ = -1;
    clearok(curscr, TRUE);
}

short Presenter::pair_for(int colours, const Look& l) {
    // Pair 0 is the terminal's own colours, kept for the surround; every PC pair
    // gets one of its own, made the first time it is drawn.
    short& p = pairs_[colours & 0x7F];
    if (p == 0) {
        if (next_pair_ >= COLOR_PAIRS) return 0;  // the terminal has no more pairs
        init_extended_pair(next_pair_, l.fg, l.bg);
        p = next_pair_++;
    }
    return p;
}

struct Presenter::Drawn {
    attr_t attrs = A_NORMAL;
    short pair = 0;
    char32_t ch = U' ';
};

Presenter::Drawn Presenter::drawn(Cell c) {
    Look l = look_of(c.attr, palette_);
    Drawn d;
    if (l.bold) d.attrs |= A_BOLD;
    if (l.blink) d.attrs |= A_BLINK;
    if (l.reverse) d.attrs |= A_REVERSE;
    if (l.underline) d.attrs |= A_UNDERLINE;
    d.pair = palette_ == Palette::MONO ? 0 : pair_for(c.attr, l);
    d.ch = l.blank ? U' ' : cp437::to_unicode(c.ch);
    return d;
}

void Presenter::put(int row, int col, Cell c) {
    if (origin_.top + row - 1 < 0) return;   // row 1 of an 80x24 window
    const Drawn d = drawn(c);
    wchar_t text[2] = {static_cast<wchar_t>(d.ch), 0};
    cchar_t cc;
    setcchar(&cc, text, d.attrs, d.pair, nullptr);
    mvadd_wch(origin_.top + row - 1, origin_.left + col - 1, &cc);  // ERR in the bottom right corner is harmless
}

namespace {
// Hands curses' terminal-level output one byte, on the channel its cursor motion uses.
int out_byte(int c) {
    const char s[2] = {static_cast<char>(c), 0};
    putp(s);
    return c;
}
}  // namespace

// A few changed cells in a colour other than the standard one (a clock ticking in
// its window) drawn with curses' own cursor motion and attribute calls instead of
// a screen update: an update always ends by returning the terminal to the
// standard colour, which costs more than the cells themselves. Curses' picture of
// the terminal (its cells, the cursor, the attributes) is kept as it would be.
bool Presenter::present_few(const Screen& s, int mode) {
    constexpr int kFew = 8;
    int few[kFew];
    int n = 0;
    bool coloured = false;
    for (int i = 0; i < Screen::ROWS * Screen::COLS; ++i) {
        const Cell cell = s.at(i);
        if (cell == shown_[i]) continue;
        if (n == kFew) return false;
        // The terminal's last column would leave the cursor waiting to wrap.
        if (origin_.left + i % Screen::COLS == COLS - 1) return false;
        if (origin_.top + i / Screen::COLS < 0) return false;   // a row not on view
        const Drawn d = drawn(cell);
        coloured = coloured || d.attrs != A_NORMAL || d.pair != 0;
        few[n++] = i;
    }
    if (n == 0 || !coloured) return false;
    int y = at_y_, x = at_x_;   // where the cursor is, -1 when curses last moved it
    for (int k = 0; k < n; ++k) {
        const int i = few[k];
        const Cell cell = s.at(i);
        const Drawn d = drawn(cell);
        const int ty = origin_.top + i / Screen::COLS, tx = origin_.left + i % Screen::COLS;
        wchar_t text[2] = {static_cast<wchar_t>(d.ch), 0};
        cchar_t cc;
        setcchar(&cc, text, d.attrs, d.pair, nullptr);
        mvadd_wch(ty, tx, &cc);
        mvwadd_wch(curscr, ty, tx, &cc);
        if (ty != y || tx != x) mvcur(y, x, ty, tx);
        vid_puts(d.attrs | COLOR_PAIR(d.pair), d.pair, nullptr, out_byte);
        std::string glyph;
        cp437::append_utf8(glyph, d.ch);
        putp(glyph.c_str());
        y = ty;
        x = tx + 1;
        shown_[i] = cell;
    }
    // Curses must know where the cursor is: it moves from there at its next update.
    // It takes note only of a move it makes, so a cursor already in its place (just
    // after a typed letter) is sent there again from nowhere.
    const int cy = mode != 0 ? std::max(0, origin_.top + s.row() - 1) : y;
    const int cx = mode != 0 ? origin_.left + s.col() - 1 : x - 1;
    if (cy == y && cx == x)
        mvcur(-1, -1, cy, cx);
    else
        mvcur(y, x, cy, cx);
    at_y_ = cy;
    at_x_ = cx;
    move(cy, cx);
    wnoutrefresh(stdscr);   // stdscr is not left waiting for an update
    std::fflush(stdout);
    return true;
}

void Presenter::notice() {
    if (notice_shown_) return;
    erase();
    attrset(A_NORMAL);
    const std::wstring lines[] = {
        L"ZORANTE-KIP NECESITA UNA TERMINAL",
        L"DE 80x25 COMO MINIMO",
        L"TAMAÑO ACTUAL: " + std::to_wstring(COLS) + L"x" + std::to_wstring(LINES),
        L"AGRANDE LA VENTANA PARA SEGUIR:",
        L"ARRASTRE SU BORDE, MAXIMICELA",
        L"O ACHIQUE LA LETRA: EN XTERM CTRL Y",
        L"BOTON DERECHO, \"VT FONTS\";",
        L"EN OTRAS, CTRL Y -",
    };
    const int n = static_cast<int>(std::size(lines));
    int top = (LINES - n) / 2;
    if (top < 0) top = 0;
    for (int i = 0; i < n; ++i) {
        int col = (COLS - static_cast<int>(lines[i].size())) / 2;
        mvaddnwstr(top + i, col < 0 ? 0 : col, lines[i].c_str(), COLS);
    }
    leaveok(stdscr, TRUE);
    curs_set(0);
    cursor_mode_ = 0;
    wnoutrefresh(stdscr);
    doupdate();
    at_y_ = at_x_ = -1;
    notice_shown_ = true;
    whole_ = true;
}

void Presenter::present(const Screen& s) {
    if (too_small()) {
        notice();
        return;
    }
    // The PC's block cursor starts high in the cell; the usual one sits low.
    const int mode = !s.cursor_visible() ? 0 : (s.cursor_start() <= 4 ? 2 : 1);
    if (!whole_ && mode == cursor_mode_ && present_few(s, mode)) return;
    if (whole_) {
        origin_ = placed({LINES, COLS});
        erase();  // the surround in the terminal's own colours
        notice_shown_ = false;
    }
    for (int r = 1; r <= Screen::ROWS; ++r) {
        for (int c = 1; c <= Screen::COLS; ++c) {
            Cell cell = s.cell(r, c);
            Cell& was = shown_[(r - 1) * Screen::COLS + (c - 1)];
            if (whole_ || cell != was) {
                put(r, c, cell);
                was = cell;
            }
        }
    }
    whole_ = false;
    if (mode != cursor_mode_) {
        curs_set(mode);
        cursor_mode_ = mode;
    }
    leaveok(stdscr, mode == 0 ? TRUE : FALSE);
    if (mode != 0) move(std::max(0, origin_.top + s.row() - 1), origin_.left + s.col() - 1);
    wnoutrefresh(stdscr);
    doupdate();
    at_y_ = at_x_ = -1;   // curses has moved the cursor
}

}  // namespace tface
