#include "calculator/calculator.h"
#include "dialogs/header.h"
#include "diary/diary.h"
#include "extras/help.h"
#include "extras/saver.h"
#include "screen/system.h"
#include "screen/winstore.h"
#include "shell/shell.h"
#include "state/hotkey.h"

namespace {

// Opens the accessory a call names, under the guard of state/hotkey.h. The
// accessories keep their texts to themselves, so the caller's are as they were.
void ROUTEHOTKEY(Sys& s, HotKeyCall& call) {
    State& st = s.st;
    const int depth = WINDEPTH(s.store);
    switch (call.what) {
    case Accessory::HELP: SHOWHELP(s, st.HELPKEY); break;
    case Accessory::CALCULATOR: CALCULATOR(s, call.value); break;
    case Accessory::DIARY: DIARY(s); break;
    case Accessory::SAVER: BIGNUM(s, "HORA"); break;
    }
    // An error or a transfer passes through without this: the error handler
    // closes the windows of its own accord.
    while (WINDEPTH(s.store) > depth) WINREST(s.pc, s.store);
    if (call.standard_colour) s.pc.screen.color(7, 0);
    if (call.flush_keys) KBFLUSH(s.pc);
    if (call.redraw_header) SCRHEADER(s, st.HEADERTITLE);
}

}  // namespace

void INSTALLHOTKEYS(Sys& s) { s.hotkeys = ROUTEHOTKEY; }
