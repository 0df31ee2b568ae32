/*
 * Shows a modal box with two text lines and two buttons, and polls mouse and keyboard until one is
 * chosen or the box is cancelled. The current choice lives in one variable that dragging, Tab and
 * the hot letters change, and a redraw follows each change. Enter or a left release on a button
 * accepts it as 1 or 2; Esc or a right release gives 0. The pointer is hidden around drawing, and
 * the saved screen is put back before returning.
 */
#include "dialogs/choosebx.h"

#include "dialogs/mouse_call.h"
#include "platform/attr.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "screen/basic.h"
#include "screen/system.h"
#include "screen/video.h"
#include "screen/winstore.h"
#include "state/sys.h"

namespace {

struct Box {
    int top, left, right, m;
    int frame_attr, text_attr, selected_attr, key_attr;
};

// key is the hot letter's position in the label, counted from 1; a position outside the label
// colours nothing. The colour goes on after the label, since printing the label sets that cell
// too.
void draw_button(Sys& s, const Box& bx, const std::string& label, int col, int key, bool selected) {
    VPRINTA(s.pc, label, bx.top + 4, col, selected ? bx.selected_attr : bx.frame_attr);
    // Only the key letter's cell changes colour; its character stays.
    if (key >= 1 && key <= static_cast<int>(label.size()))
        s.pc.screen.set_attr(bx.top + 4, col + key - 1, static_cast<uint8_t>(bx.key_attr));
    s.pc.changed();
}

}  // namespace

int16_t CHOOSEBX(Sys& s, int16_t top, int16_t left, const std::string& line1, const std::string& line2,
                 const std::string& button1, const std::string& button2, int16_t key1, int16_t key2,
                 const BoxStyle& style) {
    int16_t result = 1;
    int16_t mouse = style.mouse;
    const int16_t frame = style.frame, background = style.background, text = style.text;
    const int16_t keycolour = style.keycolour, shadow = style.shadow, beep = style.beep;
    // The counts are dropped here so that clicks made before the box opened do not answer it.
    mouse::releases(s, 1, mouse);
    mouse::releases(s, 0, mouse);
    mouse::hide(s, mouse);

    long w = 25;
    if (static_cast<long>(line1.size()) > w) w = static_cast<long>(line1.size());
    if (static_cast<long>(line2.size()) > w) w = static_cast<long>(line2.size());
    Box bx;
    bx.top = top;
    bx.left = left;
    // The frame spans w + 3 columns: left 10 and w 25 give right 37, with 26 columns inside. The
    // rule on row top + 3 has the same span.
    bx.right = static_cast<int>(left + w + 2);
    const int bottom = top + 5;
    bx.frame_attr = Attr::of(frame, background).byte;
    bx.text_attr = Attr::of(text, background).byte;
    bx.selected_attr = Attr::of(15, background).byte;
    bx.key_attr = Attr::of(keycolour, background).byte;
    WINSAVE(s.pc, s.store, Rect{bx.top, bx.left, bottom, bx.right}, bx.frame_attr, Frame::DOUBLE, shadow);
    VPRINTA(s.pc, T("╟") + STRING(w + 1, 196) + T("╢"), bx.top + 3, bx.left, bx.frame_attr);
    result = 1;
    const double mid = (bx.left + bx.right) / 2.0;
    VPRINTA(s.pc, line1, bx.top + 1, CINT(mid - line1.size() / 2.0 + 1), bx.text_attr);
    VPRINTA(s.pc, line2, bx.top + 2, CINT(mid - line2.size() / 2.0 + 1), bx.text_attr);
    // For columns 10 to 37 mid is 23.5 and m is 24, so the buttons start at columns 14 and 25.
    bx.m = CINT(mid);
    const int m = bx.m;

    bool decided = false;
    auto draw = [&] {
        mouse::hide(s, mouse);
        draw_button(s, bx, button1, m - 10, key1, result == 1);
        draw_button(s, bx, button2, m + 1, key2, result == 2);
    };
    // A key below 1 takes zero characters, which leaves the letter empty and the button without a
    // hot key.
    const std::string letter1 = UCASE(MID(button1, key1 < 1 ? 1 : key1, key1 < 1 ? 0 : 1));
    const std::string letter2 = UCASE(MID(button2, key2 < 1 ? 1 : key2, key2 < 1 ? 0 : 1));
    draw();

    for (;;) {
        mouse::show(s, mouse);
        const mouse::Where at = mouse::where(s, mouse);
        const int16_t held = at.buttons;
        // c counts columns from 0 but r counts rows from 1, so the column tests below use numbers
        // one less than the screen column.
        const int c = CINT(at.x / 8.0), r = CINT(at.y / 8.0) + 1;
        if (mouse::releases(s, 1, mouse).count > 0) {
            result = 0;
            break;
        }
        const int16_t left_releases = mouse::releases(s, 0, mouse).count;
        // Holding the left button moves the choice without accepting it. The ranges cover ten
        // cells for each button, screen columns m - 10 to m - 1 and m + 1 to m + 10.
        if (held == 1 && r == bx.top + 4) {
            if (result == 2 && m - 12 < c && c < m - 1) {
                result = 1;
                draw();
                continue;
            }
            if (result == 1 && m - 1 < c && c < m + 10) {
                result = 2;
                draw();
                continue;
            }
        }
        if (left_releases > 0) {
            // A release accepts the choice as it stands and does not set it. The ranges are one
            // cell narrower at both ends than those for holding.
            if (r == bx.top + 4 && ((m - 11 < c && c < m - 2) || (m < c && c < m + 9))) break;
            if (beep) ERRCLICK(s.pc);
        }
        const std::string k = s.pc.inkey();
        if (k.empty()) {
            if (left_releases == 0) s.pc.idle();
            continue;
        }
        if (k == key::ENTER) break;
        const std::string uk = UCASE(k);
        if (!letter1.empty() && uk == letter1) {
            result = 1;
            decided = true;
        } else if (!letter2.empty() && uk == letter2) {
            result = 2;
            decided = true;
        }
        if (decided) {
            draw();
            mouse::show(s, mouse);
            break;
        }
        if (k == key::ESC) {
            result = 0;
            break;
        }
        // With two buttons, forward and backward are the same step, so both keys share it: 1
        // becomes 2, and 2 wraps to 1.
        if (k == key::TAB || static_cast<unsigned char>(k.back()) == scan::SHIFT_TAB) {
            result = static_cast<int16_t>(result + 1 == 3 ? 1 : result + 1);
            draw();
            continue;
        }
        if (beep) ERRCLICK(s.pc);
    }
    mouse::hide(s, mouse);
    WINREST(s.pc, s.store);
    mouse::show(s, mouse);
    return result;
}
