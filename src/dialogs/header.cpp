#include "dialogs/header.h"

#include "dialogs/credit.h"
#include "platform/cp437.h"
#include "screen/basic.h"
#include "screen/system.h"
#include "screen/video.h"
#include "state/sys.h"

void SCRHEADER(Sys& s, const std::string& title) {
    s.st.HEADERTITLE = title;
    s.pc.screen.view_print();
    // Every screen with a title is typed at in capitals: Caps Lock and Num Lock on,
    // Insert and Scroll Lock off, from the first header on.
    SETSHIFT(s.pc, 0, 1, 1, 0);
    const bool colour = s.st.COLORFLAG != 0;
    const int frame = colour ? 0x17 : 0x70, ink = colour ? 0x1C : 0x70;
    const std::string rule = STRING(71, 205);
    const std::string shadow = STRING(2, 177);

    VPRINTA(s.pc, T("╔") + rule + T("╗"), 1, 3, frame);
    VPRINTA(s.pc, T("║"), 2, 3, frame);
    VPRINTA(s.pc, SPACE(71), 2, 4, ink);
    VPRINTA(s.pc, T("║"), 2, 75, frame);
    VPRINTA(s.pc, shadow, 2, 76, 0x07);
    VPRINTA(s.pc, T("╚") + rule + T("╝"), 3, 3, frame);
    VPRINTA(s.pc, shadow, 3, 76, 0x07);
    VPRINT(s.pc, STRING(73, 177), 4, 5);
    VPRINTA(s.pc, title, 2, CINT(40 - title.size() / 2.0), ink);
    VPRINTA(s.pc, CREDIT(), 4, 32, 0x70);
    s.pc.screen.color(7, 0);
}
