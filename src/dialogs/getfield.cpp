#include "dialogs/getfield.h"

#include <string_view>

#include "dialogs/mouse_call.h"
#include "platform/attr.h"
#include "platform/keyboard.h"
#include "screen/basic.h"
#include "screen/system.h"
#include "screen/video.h"
#include "state/sys.h"

namespace {

// Not a key: the mark of a click in the loop that reads keys and the mouse alike.
constexpr uint8_t CLICK = 254;

const std::string_view DIGITS = "0123456789";
const std::string_view LETTERS = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The characters a type code lets in; any = every character.
struct Class {
    // Consulted only when any is false.
    std::string set;
    bool any = false;
    bool minus_rule = false;
};

Class class_of(const std::string& type) {
    // Case is ignored here, but GETFIELD compares the type exactly for upper-casing: "x" accepts
    // what "X" does and leaves letters as typed.
    const std::string t = UCASE(type);
    if (t == "I") return {std::string(DIGITS)};
    if (t == "W") return {std::string(DIGITS) + "-", false, true};
    if (t == "F") return {"-01234567890.", false, true};
    if (t == "A") return {std::string(LETTERS) + "-0123456789 "};
    if (t == "B") return {std::string(LETTERS)};
    if (t == "YN") return {"YyNn"};
    return {"", true};  // X, x, empty, and codes no caller passes
}

// The text and cursor of one edit. pos counts from 1 and may stand one past the last character;
// buf does not grow beyond len.
struct Editor {
    Sys& s;
    int row, col, len;
    uint8_t fill;
    int editAttr;
    bool beep;

    std::string buf;
    int pos = 1;

    void refuse() {
        if (beep) ERRCLICK(s.pc);
    }
    void place() { s.pc.screen.locate(row, col + pos - 1); }
    std::string fills() const { return STRING(len - static_cast<long>(buf.size()), fill); }

    bool accepts(const Class& c, uint8_t ch) const {
        // Needed here because put adds the first character to an empty buffer without looking at
        // len.
        if (len <= 0) return false;
        // A minus goes only in position 1, and nothing may be typed in front of one: in "-5" with
        // the cursor on the minus, "3" is refused.
        if (c.minus_rule) {
            if (ch == '-' && pos != 1) return false;
            if (pos == 1 && !buf.empty() && buf[0] == '-') return false;
        }
        if (c.any) return true;
        return ch < 128 && c.set.find(static_cast<char>(ch)) != std::string::npos;
    }

    // True when the character went in.
    bool put(uint8_t ch, int mode) {
        const char c = static_cast<char>(ch);
        const int n = static_cast<int>(buf.size());
        // Mode 1 inserts and is refused once the field is full. Otherwise the character replaces
        // the one at the cursor or is appended just past the end: with len 5 and "ABC", position 4
        // appends, while in a full field position 6 is refused.
        if (mode == 1) {
            if (buf.empty()) buf = std::string(1, c);
            else if (n < len) buf.insert(static_cast<size_t>(pos - 1), 1, c);
            else return false;
        } else {
            if (n < pos && pos <= len) buf += c;
            else if (pos <= n) buf[static_cast<size_t>(pos - 1)] = c;
            else return false;
        }
        ++pos;
        return true;
    }

    void redraw() {
        VPRINTA(s.pc, buf, row, col, editAttr);
        place();
        // Repaints the unused cells too, which wipes the character a deletion leaves at the end.
        VPRINTA(s.pc, fills(), row, col + static_cast<int>(buf.size()), editAttr);
    }
};

}  // namespace

void GETFIELD(Sys& s, int16_t row, int16_t col, int16_t len, const std::string& type,
              const FieldStyle& style, std::string& initial, std::string& result,
              std::string& exitKey) {
    int16_t mousePresent = style.mouse;
    const int16_t curIns = style.curIns, curOvr = style.curOvr;
    mouse::hide(s, mousePresent);
    mouse::Count up = mouse::releases(s, 0, mousePresent);
    int16_t clickX = up.x, clickY = up.y;  // the last release the driver reported

    const int length = len < 0 ? 0 : len;
    initial = LEFT(initial, length);
    const int editAttr = Attr::of(style.fgEdit, style.bgEdit).byte;
    const int doneAttr = Attr::of(style.fgDone, style.bgDone).byte;
    Editor ed{s, row, col, length, static_cast<uint8_t>(style.fill), editAttr, style.beep != 0, initial,
              static_cast<int>(initial.size()) + 1};
    if (initial.empty()) {
        VPRINTA(s.pc, STRING(length, ed.fill), row, col, editAttr);
    } else {
        VPRINTA(s.pc, SPACE(length), row, col, editAttr);
        VPRINTA(s.pc, initial, row, col, editAttr);
    }
    int md = style.mode >= 1 ? 1 : -1;
    Screen& scr = s.pc.screen;
    ed.place();
    scr.cursor_visible(true);
    scr.cursor_shape(md == 1 ? curIns : curOvr, 7);

    const Class cls = class_of(type);
    const bool upper = type == "A" || type == "X";
    for (;;) {
        mouse::show(s, mousePresent);
        std::string k;
        for (;;) {
            up = mouse::releases(s, 0, mousePresent);
            clickX = up.x, clickY = up.y;
            if (up.count > 0) {
                k = std::string(1, static_cast<char>(CLICK));
                break;
            }
            k = s.pc.inkey();
            // Only typed characters: a scan code is no letter.
            if (upper && k.size() == 1) k = UCASE(k);
            if (!k.empty()) break;
            // A release this field does not read would end every idle at once.
            if (mousePresent == 1) {
                mouse::releases(s, 1, mousePresent);  // the right button has no use here
                s.pc.idle();
            } else {
                s.pc.waitkey();
            }
        }
        mouse::hide(s, mousePresent);

        if (const int sc = scan::of(k); sc >= 0) {
            const int n = static_cast<int>(ed.buf.size());
            if (sc == scan::LEFT) {
                if (ed.pos > 1) --ed.pos;
                ed.place();
            } else if (sc == scan::RIGHT) {
                if (ed.pos <= n) ++ed.pos;
                ed.place();
            } else if (sc == scan::INS) {
                md = -md;
                scr.cursor_shape(md == 1 ? curIns : curOvr, 7);
            } else if (sc == scan::DEL) {
                if (ed.buf.empty()) {
                    ed.refuse();
                } else {
                    if (ed.pos == 1) ed.buf.erase(0, 1);
                    else if (ed.pos <= n) ed.buf.erase(static_cast<size_t>(ed.pos - 1), 1);
                    VPRINTA(s.pc, ed.fills(), row, col + static_cast<int>(ed.buf.size()), editAttr);
                    VPRINTA(s.pc, ed.buf, row, col, editAttr);
                }
            } else if (sc == scan::HOME) {
                ed.pos = 1;
                ed.place();
            } else if (sc == scan::END) {
                ed.pos = n + 1 > length ? length : n + 1;
                ed.place();
            } else {
                exitKey = scan::code(static_cast<uint8_t>(sc));
                break;
            }
            continue;
        }
        const uint8_t c = static_cast<uint8_t>(k[0]);
        if (c == 8) {
            if (!ed.buf.empty() && ed.pos > 1) {
                ed.buf.erase(static_cast<size_t>(ed.pos - 2), 1);
                --ed.pos;
                ed.redraw();
            } else {
                ed.refuse();
            }
        } else if (c == 9 || c == 13 || c == 27) {
            exitKey = CHR(c);
            break;
        } else if (c == CLICK) {
            exitKey = LTRIM(STR(clickY / 8.0f + 1)) + ":" + LTRIM(STR(clickX / 8.0f + 1));
            break;
        } else {
            if (!(ed.accepts(cls, c) && ed.put(c, md))) ed.refuse();
            ed.redraw();
        }
    }

    result = LTRIM(ed.buf);
    VPRINTA(s.pc, result, row, col, doneAttr);
    VPRINTA(s.pc, SPACE(length - static_cast<long>(result.size())), row,
            col + static_cast<int>(result.size()), doneAttr);
    if (row < Screen::ROWS) scr.locate(row + 1, col);
    scr.cursor_visible(false);
    mouse::show(s, mousePresent);
}
