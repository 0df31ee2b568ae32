/*
 * Draws text-mode screen pieces: a shaded ground, a framed message that waits for a key, and a
 * field flashed in reverse. The message path measures the raw lines, rewrites them in place, saves
 * the screen under a window sized from them, and restores it after the key. The caller's lines
 * stay laid out afterwards.
 */
#include "dialogs/backdrop.h"

#include "platform/cp437.h"
#include "screen/basic.h"
#include "screen/system.h"
#include "screen/video.h"
#include "screen/winstore.h"

void BACKDROP(Sys& s) {
    s.pc.screen.color(7, 0);
    s.pc.screen.cls();
    VPRINT(s.pc, STRING(2000, 176), 1, 1);
}

namespace {

// Lines are laid out by their first character: "^" centres, "@" right-aligns,
// the whole line "\-" becomes a rule of the text width.
void lay_out(std::string& line, int width) {
    // Width was measured with the mark still on, so the padding cannot go negative: "^NAME" in
    // width 20 gets (20 - 4) / 2 = 8 blanks.
    if (!line.empty() && line[0] == '^') {
        line.erase(0, 1);
        const long pad = ROUND((width - static_cast<double>(line.size())) / 2);
        line = SPACE(pad) + line;
    }
    if (!line.empty() && line[0] == '@') {
        line.erase(0, 1);
        line = SPACE(width - static_cast<long>(line.size())) + line;
    }
    if (line == "\\-") line = STRING(width, 196);
}

}  // namespace

void TEXTWIN(Sys& s, float& count, Lines& lines) {
    const int n = CINT(count);
    long width = 0;
    for (int i = 1; i <= n; ++i)
        if (static_cast<long>(lines(i).size()) > width) width = static_cast<long>(lines(i).size());
    Screen& sc = s.pc.screen;
    sc.cursor_visible(false);
    for (int i = 1; i <= n; ++i) lay_out(lines(i), static_cast<int>(width));

    // Line n lands on row 14, above the frame's bottom row 15, so at most 13 lines keep top at 1
    // or more. Width 20 gives columns 30 to 53, with text in 32 to 51.
    const int top = 14 - n;
    const int left = CINT(40 - width / 2.0), right = CINT(width / 2.0 + 43);
    WINSAVE(s.pc, s.store, Rect{top, left, 15, right}, 23, Frame::BLOCK, 1);
    // Element 0, neither measured nor laid out, goes over the frame's top row.
    for (int i = 0; i <= n; ++i) {
        const std::string& line = lines(i);
        sc.locate(i - n + 14, left + 2);
        if (line.find('!') != std::string::npos) {
            // Only the foreground changes: the background stays as last set.
            sc.set_color_attr(static_cast<uint8_t>((sc.color_attr() & 0x70) | 0x80 | 15));
            sc.print(line);
            sc.locate(i - n + 14, left + 2);
            sc.print(line);
        } else {
            sc.color(3, 1);
            sc.print(line);
        }
    }
    s.pc.changed();
    s.pc.waitkey();
    WINREST(s.pc, s.store);
    KBFLUSH(s.pc);
    sc.color(7, 0);
}

// The text is read back from the screen starting at col + 2 and printed from col + 1 with a blank
// on both sides, so its characters return to their own cells. It ends as 7 on 0, whatever colours
// it had before.
void FLASHFLD(Sys& s, float& col, float& row, float& count) {
    const int c = CINT(col), r = CINT(row), n = CINT(count);
    Screen& sc = s.pc.screen;
    std::string text;
    for (int i = 0; i < n; ++i) text += static_cast<char>(sc.cell(r, c + 2 + i).ch);
    const std::string shown = " " + text + " ";
    for (int times = 0; times < 2; ++times) {
        sc.cursor_visible(false);
        sc.locate(r, c + 1);
        sc.color(0, 7);
        sc.print(shown);
        s.pc.changed();
        TICKWAIT(s.pc, 1);
        sc.locate(r, c + 1);
        sc.color(7, 0);
        sc.print(shown);
        s.pc.changed();
        TICKWAIT(s.pc, 1);
        sc.cursor_visible(true);
    }
}
