/*
 * Runs the diary window from opening to closing. DIARY sets s.st.diary to today, saves the screen,
 * draws the month and then polls, keeping a clock going while no key comes. handle changes the
 * shared day, month and year for each key and answers with a Step, which tells the loop whether to
 * redraw or leave.
 */
#include "diary/diary.h"

#include <string>

#include "diary/calendar.h"
#include "diary/notes.h"
#include "platform/keyboard.h"
#include "screen/video.h"
#include "screen/winstore.h"
#include "state/hotkey.h"
#include "state/open_flag.h"
#include "state/sys.h"

namespace {

enum class Step { STAY, REDRAW, CLOSE };

Step handle(Sys& s, const std::string& k) {
    DiaryWork& d = s.st.diary;
    const int days = MONTHDAYS(d.SHOWMONTH, d.SHOWYEAR);
    if (k == key::ENTER) {
        NOTEDIALOG(s, d.SHOWMONTH, d.SELDAY, d.SHOWYEAR);
        // The calendar shows nothing of a note and the dialog restores the screen under it, so no
        // redraw is needed.
        return Step::STAY;
    }
    switch (scan::of(k)) {
    case scan::RIGHT:
        if (d.SELDAY >= days) return Step::STAY;
        ++d.SELDAY;
        return Step::REDRAW;
    case scan::LEFT:
        if (d.SELDAY <= 1) return Step::STAY;
        --d.SELDAY;
        return Step::REDRAW;
    case scan::UP:
        if (d.SELDAY <= 7) return Step::STAY;
        d.SELDAY -= 7;
        return Step::REDRAW;
    case scan::DOWN:
        // The day a week on must exist: with 30 days, 23 moves to 30 and 24 stays.
        if (d.SELDAY >= days - 6) return Step::STAY;
        d.SELDAY += 7;
        return Step::REDRAW;
    case scan::PGDN:
        if (++d.SHOWMONTH > 12) { d.SHOWMONTH = 1; ++d.SHOWYEAR; }
        return Step::REDRAW;
    case scan::PGUP:
        if (--d.SHOWMONTH < 1) { d.SHOWMONTH = 12; --d.SHOWYEAR; }
        return Step::REDRAW;
    case scan::F11:
        HOTKEY(s, {.what = Accessory::CALCULATOR});
        return Step::STAY;
    default:
        // Keys not listed above close the diary, not just Esc.
        return Step::CLOSE;
    }
}
}  // namespace

void DIARY(Sys& s) {
    // A second entry while the diary is open would set the shared day and month back to today
    // under the first one.
    if (s.st.DIARYOPEN) return;
    OpenFlag open(s.st.DIARYOPEN);
    Screen& scr = s.pc.screen;
    scr.cursor_visible(false);
    const WallTime today = s.pc.wall();
    s.st.diary = DiaryWork{today.day, today.month, today.year};
    WINSAVE(s.pc, s.store, Rect{7, 51, 19, 74}, 23, Frame::NONE, 1);
    DRAWMONTH(s);

    std::string shown;   // the time on the clock line
    for (;;) {
        const std::string now = s.pc.time_str();
        // shown starts empty, so the first pass draws the time; later passes write only when the
        // text changes.
        if (now != shown) {
            VPRINTA(s.pc, now, 19, 60, DIARY_NORMAL);
            shown = now;
        }
        // Hidden again on each pass, as a key may have run the note dialog or the calculator.
        scr.cursor_visible(false);
        const std::string k = s.pc.inkey();
        if (k.empty()) {
            s.pc.idle_second();
            continue;
        }
        const Step step = handle(s, k);
        if (step == Step::CLOSE) break;
        if (step == Step::REDRAW) DRAWMONTH(s);
    }

    WINREST(s.pc, s.store);
    scr.color(15, 1);
}
