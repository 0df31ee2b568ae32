/*
 * Chooses by the command tail between one accessory, a batch search and the full program. The
 * cursor position is stored before anything draws, since the switch paths put it back there before
 * ending by a throw. Without a known switch, the backdrop is drawn and control transfers to the
 * main menu, so STARTUP never returns normally.
 */
#include "calculator/calculator.h"
#include "database/database.h"
#include "dialogs/backdrop.h"
#include "diary/diary.h"
#include "screen/basic.h"
#include "screen/video.h"
#include "screen/winstore.h"
#include "shell/command_tail.h"
#include "shell/shell.h"
#include "state/sys.h"
#include "state/transfer.h"

namespace {

[[noreturn]] void end_at_saved_cursor(Sys& s, bool cursor_on) {
    s.pc.screen.locate(CINT(s.st.SAVEDROW), CINT(s.st.SAVEDCOL));
    s.pc.screen.cursor_visible(cursor_on);
    ENDPROGRAM();
}

}  // namespace

void STARTUP(Sys& s) {
    s.st.COLORFLAG = ISCOLOR(s.pc);
    s.pc.screen.cursor_visible(false);
    const std::string tail = NORMALTAIL(s.tail);
    s.st.SAVEDCOL = static_cast<float>(s.pc.screen.col());
    s.st.SAVEDROW = static_cast<float>(s.pc.screen.row());

    if (tail == "/C") {
        double value = 0;
        CALCULATOR(s, value);
        end_at_saved_cursor(s, true);
    }
    if (tail == "/A") {
        DIARY(s);
        end_at_saved_cursor(s, true);
    }
    BatchSwitch batch;
    // "/B3ROSA" gives field 3 and text "ROSA".
    if (PARSEBATCH(tail, batch)) {
        s.st.BATCHMODE = 1;
        s.st.BATCHFIELD = batch.field;
        s.st.BATCHTEXT = batch.text;
        WINSAVE(s.pc, s.store, Rect{1, 1, 25, 80}, 0, Frame::DOUBLE, 1);
        BATCHSEARCH(s);
        // Waits only when something matched, before WINREST takes the window away.
        if (s.st.MATCHCOUNT > 0) s.pc.getkey();
        WINREST(s.pc, s.store);
        end_at_saved_cursor(s, false);
    }
    BACKDROP(s);
    ENTER(MAINMENU);
}
