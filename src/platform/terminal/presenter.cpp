#include "platform/terminal/presenter.h"

#include <curses.h>

#include <iterator>
#include <string>

#include "platform/cp437.h"

namespace tface {

Presenter::Presenter(Palette p) : palette_(p) {}

bool Presenter::too_small() const { return LINES < Screen::ROWS || COLS < Screen::COLS; }

void Presenter::resized() {
    whole_ = true;
    notice_shown_ = false;
}

void Presenter::redraw() {
    resized();
    cursor_mode_ = -1;
    clearok(curscr, TRUE);
}

short Presenter::pair_for(int fg, int bg) {
    // Pair 0 is white on black already; the standard colour then needs no colour
    // changes at all, which keeps the ticking clock to a few bytes a second.
    if (fg == 7 && bg == 0) return 0;
    short& p = pairs_[(fg & 15) + 16 * (bg & 15)];
    if (p == 0) {
        if (next_pair_ >= COLOR_PAIRS) return 0;  // the terminal has no more pairs
        init_pair(next_pair_, static_cast<short>(fg), static_cast<short>(bg));
        p = next_pair_++;
    }
    return p;
}

void Presenter::put(int row, int col, Cell c) {
    Look l = look_of(c.attr, palette_);
    attr_t a = A_NORMAL;
    if (l.bold) a |= A_BOLD;
    if (l.blink) a |= A_BLINK;
    if (l.reverse) a |= A_REVERSE;
    if (l.underline) a |= A_UNDERLINE;
    short pair = palette_ == Palette::MONO ? 0 : pair_for(l.fg, l.bg);
    wchar_t text[2] = {l.blank ? L' ' : static_cast<wchar_t>(cp437::to_unicode(c.ch)), 0};
    cchar_t cc;
    setcchar(&cc, text, a, pair, nullptr);
    mvadd_wch(origin_.top + row - 1, origin_.left + col - 1, &cc);  // ERR in the bottom right corner is harmless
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
        L"O ACHIQUE LA LETRA (CTRL Y -)",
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
    notice_shown_ = true;
    whole_ = true;
}

void Presenter::present(const Screen& s) {
    if (too_small()) {
        notice();
        return;
    }
    if (whole_) {
        origin_ = centred({LINES, COLS});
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
    // The PC's block cursor starts high in the cell; the usual one sits low.
    int mode = !s.cursor_visible() ? 0 : (s.cursor_start() <= 4 ? 2 : 1);
    if (mode != cursor_mode_) {
        curs_set(mode);
        cursor_mode_ = mode;
    }
    leaveok(stdscr, mode == 0 ? TRUE : FALSE);
    if (mode != 0) move(origin_.top + s.row() - 1, origin_.left + s.col() - 1);
    wnoutrefresh(stdscr);
    doupdate();
}

}  // namespace tface
