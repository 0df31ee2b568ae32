#include "platform/terminal/curses_keys.h"

#include <curses.h>
#include <term.h>

#include "platform/keyboard.h"
#include "platform/terminal/description.h"
#include "platform/terminal/keys.h"

namespace tface {
namespace {

struct PadKey {
    const char* cap;   // terminfo name, may be absent from the description
    const char* seq;   // the sequence of the application keypad (VT100/xterm)
    const char* text;  // what the key gives with Num Lock on
};

constexpr PadKey kPad[] = {
    {"ka1", "\033Ow", "7"},   {nullptr, "\033Ox", "8"}, {"ka3", "\033Oy", "9"},
    {nullptr, "\033Ot", "4"}, {"kb2", "\033Ou", "5"},   {nullptr, "\033Ov", "6"},
    {"kc1", "\033Oq", "1"},   {nullptr, "\033Or", "2"}, {"kc3", "\033Os", "3"},
    {"kpZRO", "\033Op", "0"}, {"kpDOT", "\033On", "."}, {"kent", "\033OM", "\r"},
    {"kpADD", "\033Ok", "+"}, {"kpSUB", "\033Om", "-"}, {"kpMUL", "\033Oj", "*"},
    {"kpDIV", "\033Oo", "/"},
};

// Home and End as the common terminals send them, whatever TERM says (tmux sends
// the vt220 forms even under an xterm description).
struct MoveKey {
    const char* seq;
    int code;
};
constexpr MoveKey kMoves[] = {
    {"\033[1~", KEY_HOME}, {"\033[4~", KEY_END}, {"\033[7~", KEY_HOME}, {"\033[8~", KEY_END},
    {"\033[H", KEY_HOME},  {"\033[F", KEY_END},  {"\033OH", KEY_HOME},  {"\033OF", KEY_END},
};

// Codes of our own for sequences curses did not know, clear of its extended keys.
constexpr int kFirstOwnCode = KEY_MAX + 512;

}  // namespace

void CursesKeys::setup() {
    int next = kFirstOwnCode;
    auto bind = [&](const char* seq, const char* text) {
        int code = key_defined(seq);
        if (code == 0 && define_key(seq, next) == OK) code = next++;
        if (code > 0 && !keypad_.count(code)) keypad_[code] = text;
    };
    for (const PadKey& k : kPad) {
        if (k.cap != nullptr) {
            const char* s = description::string_cap(k.cap);
            if (s != nullptr && *s) bind(s, k.text);
        }
        bind(k.seq, k.text);
    }
    for (const MoveKey& m : kMoves)
        if (key_defined(m.seq) == 0) define_key(m.seq, m.code);
}

std::string CursesKeys::translate(int code) const {
    if (auto it = keypad_.find(code); it != keypad_.end()) return it->second;
    if (code >= KEY_F(1) && code <= KEY_F(60)) {
        uint8_t scan = fkey_scan(code - KEY_F0);
        return scan ? key::ext(scan) : std::string();
    }
    switch (code) {
    case KEY_UP: return key::UP;
    case KEY_DOWN: return key::DOWN;
    case KEY_LEFT: return key::LEFT;
    case KEY_RIGHT: return key::RIGHT;
    case KEY_PPAGE: return key::PGUP;
    case KEY_NPAGE: return key::PGDN;
    case KEY_HOME: case KEY_FIND: return key::HOME;
    case KEY_END: case KEY_SELECT: return key::END;
    case KEY_IC: return key::INS;
    case KEY_DC: return key::DEL;
    case KEY_BTAB: return key::SHIFT_TAB;
    case KEY_BACKSPACE: return key::BKSP;
    case KEY_ENTER: return key::ENTER;
    default: return {};
    }
}

}  // namespace tface
