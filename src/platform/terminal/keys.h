#pragma once
// Keys as the PC keyboard gives them, from what a terminal reports. Curses key
// codes are turned into Input values elsewhere (curses_keys), so everything here
// works without a terminal.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/keyboard.h"

namespace tface {

// One report of the terminal: a character typed, or a key already in DOS form.
struct Input {
    enum Kind { CHAR, KEY } kind = CHAR;
    char32_t ch = 0;
    std::string key;
    static Input character(char32_t c) { return {CHAR, c, {}}; }
    static Input dos(std::string k) { return {KEY, 0, std::move(k)}; }
};

// What goes into the keyboard buffer: typed characters pass the Caps Lock rule,
// keys do not.
struct Delivery {
    std::string key;
    bool typed = false;
    bool operator==(const Delivery&) const = default;
};

// Extended scan code of function key n as the terminal numbers them (xterm:
// 13-24 Shift, 25-36 Ctrl, 49-60 Alt); 0 when the PC has no such key.
inline uint8_t fkey_scan(int n) {
    if (n < 1 || n > 60) return 0;
    int group = (n - 1) / 12, k = (n - 1) % 12;  // k 0..11 = F1..F12
    static constexpr uint8_t base[5] = {59, 84, 94, 0, 104};
    static constexpr uint8_t high[5] = {133, 135, 137, 0, 139};
    if (base[group] == 0) return 0;
    return k < 10 ? static_cast<uint8_t>(base[group] + k) : static_cast<uint8_t>(high[group] + k - 10);
}

// Alt with the digit row stands for the function row: Alt+1..9, Alt+0 = F1..F10,
// Alt+- F11, Alt+= F12. Empty when the character is none of these.
inline std::string alt_key(char32_t c) {
    if (c >= '1' && c <= '9') return key::fn(static_cast<int>(c - '0'));
    if (c == '0') return key::fn(10);
    if (c == '-') return key::fn(11);
    if (c == '=') return key::fn(12);
    return {};
}

// A terminal that sets the eighth bit for Alt (xterm by default, where the
// program could not turn on its Esc mode) sends Alt+1 as U+00B1 "±": the digit
// row's 8-bit forms are taken as Alt with the digit. Middle dot (Alt+7) is left
// alone: a Spanish keyboard types it with Shift+3. Letters are not taken, as their
// 8-bit forms are the accented letters people type.
inline std::string meta_key(char32_t c) {
    if (c < 0xA0 || c > 0xBF || c == 0xB7) return {};
    const char32_t plain = c - 0x80;
    if ((plain >= '0' && plain <= '9') || plain == '-' || plain == '=') return alt_key(plain);
    return {};
}

// A character typed. Control characters are keys of their own (Enter 13, Tab 9,
// Esc 27, Ctrl+letters); DEL is Backspace. Printable characters become CP437;
// one without a CP437 form is dropped (no field would take it).
inline bool char_delivery(char32_t c, Delivery& out) {
    if (c == 0x7F) { out = {key::BKSP, false}; return true; }
    if (c < 0x20) { out = {std::string(1, static_cast<char>(c)), false}; return true; }
    int b = cp437::from_unicode(c);
    if (b < 0) return false;
    out = {std::string(1, static_cast<char>(b)), true};
    return true;
}

// One batch of reports read back to back. Alt arrives as Esc with the next
// character already waiting (or as the 8-bit form above): Alt+digit row becomes
// its function key, Alt with anything else is Esc and then that key. An Esc with
// nothing after it is Esc.
inline std::vector<Delivery> decode(const std::vector<Input>& batch) {
    std::vector<Delivery> out;
    for (size_t i = 0; i < batch.size(); ++i) {
        const Input& in = batch[i];
        if (in.kind == Input::KEY) {
            if (!in.key.empty()) out.push_back({in.key, false});
            continue;
        }
        if (in.ch == 0x1B && i + 1 < batch.size() && batch[i + 1].kind == Input::CHAR) {
            std::string f = alt_key(batch[i + 1].ch);
            if (!f.empty()) {
                out.push_back({f, false});
                ++i;
                continue;
            }
        }
        if (std::string f = meta_key(in.ch); !f.empty()) {
            out.push_back({f, false});
            continue;
        }
        Delivery d;
        if (char_delivery(in.ch, d)) out.push_back(d);
    }
    return out;
}

}  // namespace tface
