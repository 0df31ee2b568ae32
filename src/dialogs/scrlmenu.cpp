/*
 * Shows a list in a window, moves a selection through it by the arrow and paging keys, and returns
 * a 1-based index or 0. PICKLIST brings the entries to one width and chooses the colours; SCRLMENU
 * sizes the window, saves the screen under it and turns each accepted key into new values of sel,
 * first and last, from which List::draw repaints. The entries stay the caller's and PICKLIST
 * changes them in place.
 */
#include "dialogs/scrlmenu.h"

#include <algorithm>

#include "dialogs/mouse_call.h"
#include "platform/attr.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "screen/basic.h"
#include "screen/system.h"
#include "screen/video.h"
#include "screen/winstore.h"

namespace {

// The view onto the entries: first..last are on show and sel is the selected one, all 1-based.
// With N > 0 the key handling keeps first <= sel <= last and last - first = V - 1, and draw relies
// on both to place the rows.
struct List {
    Sys& s;
    Lines& entries;
    int top, left, bottom, right, V, N;
    int entryAttr, selAttr;
    int16_t& mouse;
    int sel = 1, first = 1, last = 0;

    void draw() {
        mouse::hide(s, mouse);
        first = std::max(first, 1);
        last = std::min(last, N);
        for (int k = first; k <= last; ++k)
            if (k != sel) VPRINTA(s.pc, entries(k), top + 2 + (k - first + 1), left + 1, entryAttr);
        // An empty list has nothing to select.
        if (N > 0) {
            int d = std::min(std::max(last - sel, 0), V - 1);
            // The row is counted up from the bottom frame: with top = 5 and V = 12, bottom is 20,
            // so sel = 3 and last = 12 give d = 9 and row 10, the third entry row.
            const int r = (sel == N && N == last) ? bottom - 1 : bottom - d - 1;
            VPRINTA(s.pc, entries(sel), r, left + 1, selAttr);
        }
        mouse::show(s, mouse);
        const int m = static_cast<int>(ROUND(left + (right - left) / 2.0 - 1));
        // An arrow marks entries beyond that edge; the plain double line is put back when the
        // selection stands on the first or last entry.
        if (first > 1) VPRINTA(s.pc, " " + CHR(30) + " ", top + 2, m, entryAttr);
        if (N > last) VPRINTA(s.pc, " " + CHR(31) + " ", bottom, m, entryAttr);
        if (sel == 1) VPRINTA(s.pc, STRING(3, 205), top + 2, m, entryAttr);
        if (sel == N) VPRINTA(s.pc, STRING(3, 205), bottom, m, entryAttr);
    }
};

}  // namespace

int16_t SCRLMENU(Sys& s, std::string& title, int16_t top, int16_t left, int16_t visible, int16_t count,
                 Lines& entries, const ListStyle& style) {
    int16_t result = 0;
    int16_t mousePresent = style.mouse;
    const int16_t frameFg = style.frameFg, frameBg = style.frameBg, selFg = style.selFg;
    const int16_t selBg = style.selBg, titleFg = style.titleFg, shadow = style.shadow;
    const int16_t beep = style.beep;
    // Keeps the first view, 1..V, inside the list. An empty list gives V = 0, a window with a
    // title and no entry rows.
    if (visible > count) visible = count;
    const int N = count, V = visible;
    long W = static_cast<long>(title.size());
    for (int k = 1; k <= N; ++k) W = std::max(W, static_cast<long>(entries(k).size()));
    const int bottom = top + V + 3, right = left + static_cast<int>(W) + 1;

    mouse::presses(s, 0, mousePresent);
    mouse::hide(s, mousePresent);
    WINSAVE(s.pc, s.store, Rect{top, left, bottom, right}, Attr::of(frameFg, frameBg).byte, Frame::DOUBLE_TOP,
            shadow);

    // The mask leaves background colours 0 to 7 for entries and title, while the frame above takes
    // frameBg whole.
    const int entryAttr = Attr::of(frameFg, frameBg & 7).byte;
    const int titleAttr = Attr::of(titleFg, frameBg & 7).byte;
    if (static_cast<long>(title.size()) < W) {
        // An odd blank goes to the right: a title of 5 characters in a width of 10 gets 2 before
        // it and 3 after.
        const long p = ROUND((W - static_cast<long>(title.size())) / 2.0 - 0.5);
        title = SPACE(p) + title + SPACE(W - p - static_cast<long>(title.size()));
    }
    VPRINTA(s.pc, title, top + 1, left + 1, titleAttr);
    VPRINTA(s.pc, CHR(198) + STRING(W, 205) + CHR(181), top + 2, left, entryAttr);

    List l{s, entries, top, left, bottom, right, V, N, entryAttr, Attr::of(selFg, selBg).byte,
           mousePresent, 1, 1, V};
    l.draw();

    for (;;) {
        const std::string k = s.pc.getkey();
        if (k == key::ENTER) {
            l.draw();
            result = static_cast<int16_t>(N > 0 ? l.sel : 0);
            break;
        }
        if (k == key::ESC) {
            result = 0;
            break;
        }
        switch (scan::of(k)) {
        case scan::DOWN:
            l.sel = std::min(l.sel + 1, N);
            if (l.sel > l.last) ++l.first, ++l.last;
            break;
        case scan::UP:
            l.sel = std::max(l.sel - 1, 1);
            if (l.sel < l.first) --l.first, --l.last;
            break;
        case scan::PGDN:
            l.sel = std::min(l.sel + V, N);
            l.first += V, l.last += V;
            // A page past the end is pulled back to a full view: N = 30, V = 12 and a view of
            // 13..24 would go to 25..36 and become 19..30.
            if (l.last > N) l.last = N, l.first = N - V + 1;
            break;
        case scan::PGUP:
            l.sel = std::max(l.sel - V, 1);
            l.first -= V, l.last -= V;
            if (l.first < 1) l.first = 1, l.last = V;
            break;
        case scan::HOME:
            l.sel = 1, l.first = 1, l.last = V;
            break;
        case scan::END:
            l.sel = N, l.last = N, l.first = N - V + 1;
            break;
        default:
            if (beep) ERRCLICK(s.pc);
            mouse::presses(s, 0, mousePresent);
            // A refused key moves nothing, so the redraw after the switch is skipped.
            continue;
        }
        if (N > 0) l.draw();
    }

    mouse::hide(s, mousePresent);
    WINREST(s.pc, s.store);
    mouse::show(s, mousePresent);
    return result;
}

int16_t PICKLIST(Sys& s, int count, Lines& entries, const std::string& title) {
    std::string t = UCASE(title);
    const bool colour = s.st.COLORFLAG != 0;
    ListStyle style;
    if (!colour) style.selFg = 0, style.barFg = 7, style.barBg = 0;
    const int16_t top = 5, left = 5;
    const int16_t n = static_cast<int16_t>(count);
    // The window's right frame stands in column 80 at most: a longer entry is cut to
    // the width inside it, so the window covers nothing that closing it cannot give back.
    const size_t room = static_cast<size_t>(Screen::COLS - left - 1);
    size_t width = 0;
    for (int k = 1; k <= n; ++k) width = std::max(width, entries(k).size());
    width = std::min(width, room);
    // Equal widths matter because draw overwrites only as many cells as an entry has: a shorter
    // one would leave the tail of the entry shown there before. The caller sees the added blanks
    // and has to trim them.
    for (int k = 1; k <= n; ++k) entries(k).resize(width, ' ');
    s.pc.screen.color(7, 0);
    return SCRLMENU(s, t, top, left, 12, n, entries, style);
}
