#pragma once
// The keyboard buffer as the BIOS keeps it: each key is one character, or the
// character 0 followed by a scan code. Also the four lock flags and the function
// key texts (a bound key delivers its text as separate keys).
#include <array>
#include <cstdint>
#include <deque>
#include <string>

namespace key {
inline std::string ext(uint8_t scan) { return std::string(1, '\0') + static_cast<char>(scan); }
inline const std::string F1 = ext(59), F2 = ext(60), F10 = ext(68), F11 = ext(133), F12 = ext(134);
inline const std::string UP = ext(72), DOWN = ext(80), LEFT = ext(75), RIGHT = ext(77);
inline const std::string PGUP = ext(73), PGDN = ext(81), HOME = ext(71), END = ext(79);
inline const std::string INS = ext(82), DEL = ext(83), SHIFT_TAB = ext(15);
inline const std::string ENTER = "\r", ESC = "\x1b", TAB = "\t", BKSP = "\b";
inline std::string fn(int n) {  // F1..F10, F11, F12
    return n <= 10 ? ext(static_cast<uint8_t>(58 + n)) : ext(static_cast<uint8_t>(122 + n));
}
}  // namespace key

class Keyboard {
public:
    // Flag byte bits, as in the BIOS flag byte.
    static constexpr uint8_t INSERT = 0x80, CAPS = 0x40, NUM = 0x20, SCROLL = 0x10;

    // The BIOS buffer holds 15 keys; keys typed into a full buffer are lost.
    static constexpr size_t CAPACITY = 15;
    // A key as the BIOS delivers it; F1..F10 with a bound text deliver the text.
    void push(const std::string& k);
    // A character typed at the keyboard: with Caps Lock on, the letters of a
    // Spanish keyboard (a-z, ñ, ç and their capitals) arrive in the other case.
    void type(uint8_t ch);
    bool pending() const { return !buf_.empty(); }
    bool full() const { return buf_.size() >= CAPACITY; }
    // The next key, or "" when none is waiting.
    std::string read();
    void flush() { buf_.clear(); }

    uint8_t flags() const { return flags_; }
    void set_flags(uint8_t f) { flags_ = f; }

    // Binds F1..F10 (n = 1..10) to a text of at most 15 characters; "" unbinds.
    void bind(int n, const std::string& text);
    const std::string& binding(int n) const { return bound_.at(n); }

private:
    std::deque<std::string> buf_;
    uint8_t flags_ = NUM;
    std::array<std::string, 11> bound_{};
};
