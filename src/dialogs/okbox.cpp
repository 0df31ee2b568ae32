/*
 * Puts up a two-line box and holds the caller until OK is chosen by key or click. MSGBOX settles
 * colours and place and hands over to OKBOX, which saves the screen under the box, draws, loops
 * over keyboard and mouse, and gives the screen back. The pointer is hidden around both screen
 * changes, so that the driver does not put an old cell back over the new picture.
 */
#include "dialogs/okbox.h"

#include "dialogs/mouse_call.h"
#include "platform/attr.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "screen/basic.h"
#include "screen/system.h"
#include "screen/video.h"
#include "screen/winstore.h"
#include "state/sys.h"


void OKBOX(Sys& s, int16_t top, int16_t left, const std::string& line1, const std::string& line2,
           BoxStyle& style) {
    int16_t mouse = style.mouse;
    const int16_t frame = style.frame, background = style.background, text = style.text;
    const int16_t beep = style.beep;
    mouse::hide(s, mouse);
    // Asking for the counts also clears them, so a release from before the box cannot press OK.
    mouse::releases(s, 1, mouse);
    mouse::releases(s, 0, mouse);

    long w = static_cast<long>(line1.size());
    if (static_cast<long>(line2.size()) > w) w = static_cast<long>(line2.size());
    if (w < 6) w = 6;
    const int t = top, l = left;
    const int bottom = t + 5, right = static_cast<int>(l + w + 1);
    style.shadow = 1;
    const int frame_attr = Attr::of(frame, background).byte, text_attr = Attr::of(text, background).byte;
    WINSAVE(s.pc, s.store, Rect{t, l, bottom, right}, frame_attr, Frame::DOUBLE, 1);
    VPRINTA(s.pc, T("╟") + STRING(w, 196) + T("╢"), t + 3, l, frame_attr);
    VPRINTA(s.pc, line1, t + 1, l + 1, text_attr);
    VPRINTA(s.pc, line2, t + 2, l + 1, text_attr);
    // With l = 30 and w = 20, b is 30 + 10 - 3 = 37 and the seven characters fill columns 37 to
    // 43.
    const int b = static_cast<int>(l + (w + 1) / 2 - 3);
    VPRINTA(s.pc, " < OK >", t + 4, b, Attr::of(15, background).byte);

    mouse::show(s, mouse);
    KBFLUSH(s.pc);
    for (;;) {
        const std::string k = UCASE(s.pc.inkey());
        const mouse::Count up = mouse::releases(s, 0, mouse);
        const int16_t n = up.count, x = up.x, y = up.y;
        if (n == 0 && k.empty()) {
            s.pc.idle();
            continue;
        }
        // A release goes before a key read in the same pass; that key is dropped.
        if (n > 0) {
            // The row is made 1-based, the column stays 0-based: with b = 37, c from 37 to 42
            // means columns 38 to 43, "< OK >" without its leading blank.
            const int c = CINT(x / 8.0), r = CINT(y / 8.0) + 1;
            if (r == t + 4 && b - 1 < c && c < b + 6) break;
            if (beep) ERRCLICK(s.pc);
            continue;
        }
        if (k == key::ENTER || k == "O" || k == key::ESC) break;
        if (beep) ERRCLICK(s.pc);
    }
    mouse::hide(s, mouse);
    WINREST(s.pc, s.store);
    mouse::show(s, mouse);
}

void MSGBOX(Sys& s, const std::string& line1, const std::string& line2) {
    s.st.COLORFLAG = ISCOLOR(s.pc);
    KBFLUSH(s.pc);
    const bool colour = s.st.COLORFLAG != 0;
    BoxStyle style;
    style.frame = colour ? 12 : 8;
    style.background = colour ? 1 : 7;
    style.text = colour ? 12 : 8;
    // Only line1 decides the column: 20 characters give 30, with the text in 31 to 50.
    OKBOX(s, 11, static_cast<int16_t>(CINT(40 - line1.size() / 2.0)), line1, line2, style);
}
