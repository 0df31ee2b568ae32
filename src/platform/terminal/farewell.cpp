/*
 * Writes the top rows of the emulated screen to stdout as UTF-8 lines. Each row is trimmed, then
 * gathered into runs of equal attribute with the terminal's colour sequences sent between them;
 * MONO sends text alone. Text and sequences share stdout's buffer, which keeps them in order until
 * the final flush.
 */
#include "platform/terminal/farewell.h"

#include <curses.h>
#include <term.h>

#include <cstdio>
#include <string>

#include "platform/cp437.h"
#include "platform/terminal/description.h"

namespace tface {
namespace {

using description::string_cap;

int out_char(int c) { return std::putchar(c); }

void emit(const char* s) {
    if (s != nullptr) tputs(s, 1, out_char);
}

void emit_colour(const char* name, int n) {
    if (const char* s = string_cap(name)) emit(tparm(const_cast<char*>(s), n, 0, 0, 0, 0, 0, 0, 0, 0));
}

void reset() {
    emit(string_cap("sgr0"));
    emit(string_cap("op"));
}

}  // namespace

void write_rows(const Screen& s, int rows, Palette p) {
    if (rows > Screen::ROWS) rows = Screen::ROWS;
    for (int r = 1; r <= rows; ++r) {
        // Trailing cells that show nothing are left out, so a narrow terminal
        // does not wrap.
        int last = Screen::COLS;
        while (last > 0) {
            Cell c = s.cell(r, last);
            bool empty = c.ch == ' ' || c.ch == 0 || c.ch == 0xFF;
            // The mask drops the blink bit: 0x17 gives background 1, so its space is kept, while
            // 0x87 gives 0 and is trimmed.
            bool shows_background = p != Palette::MONO && ((c.attr >> 4) & 7) != 0;
            if (!empty || shows_background) break;
            --last;
        }
        // No attribute byte equals -1, so outside MONO a row's first cell sends its colours.
        int current = -1;
        std::string text;
        for (int c = 1; c <= last; ++c) {
            Cell cell = s.cell(r, c);
            if (p != Palette::MONO && cell.attr != current) {
                // The finished run must go out before the new colours, or it would take them on.
                std::fputs(text.c_str(), stdout);
                text.clear();
                Look l = look_of(cell.attr, p);
                reset();
                if (l.bold) emit(string_cap("bold"));
                if (l.blink) emit(string_cap("blink"));
                emit_colour("setaf", l.fg);
                emit_colour("setab", l.bg);
                current = cell.attr;
            }
            cp437::append_utf8(text, look_of(cell.attr, p).blank ? U' ' : cp437::to_unicode(cell.ch));
        }
        std::fputs(text.c_str(), stdout);
        if (p != Palette::MONO) reset();
        std::putchar('\n');
    }
    std::fflush(stdout);
}

}  // namespace tface
