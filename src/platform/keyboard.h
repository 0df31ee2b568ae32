#pragma once
// The keyboard buffer as the BIOS keeps it: each key is one character, or the
// character 0 followed by a scan code. Also the four lock flags and the function
// key texts (a bound key delivers its text as separate keys).
#include <array>
#include <cstdint>
#include <deque>
#include <string>

// The scan codes of the extended keys the program reads.
namespace scan {
constexpr uint8_t SHIFT_TAB = 15, F1 = 59, F2 = 60, F10 = 68, F11 = 133, F12 = 134;
constexpr uint8_t HOME = 71, UP = 72, PGUP = 73, LEFT = 75, RIGHT = 77, END = 79, DOWN = 80,
                  PGDN = 81, INS = 82, DEL = 83;
// The scan code of an extended key; -1 for a plain key.
inline int of(const std::string& k) {
    return k.size() == 2 && k[0] == '\0' ? static_cast<uint8_t>(k[1]) : -1;
}
// The scan code alone, as the field editor hands an extended key back.
inline std::string code(uint8_t s) { return std::string(1, static_cast<char>(s)); }
}  // namespace scan

namespace key {
inline std::string ext(uint8_t scan) { return std::string(1, '\0') + static_cast<char>(scan); }
inline const std::string F1 = ext(scan::F1), F2 = ext(scan::F2), F10 = ext(scan::F10);
inline const std::string F11 = ext(scan::F11), F12 = ext(scan::F12);
inline const std::string UP = ext(scan::UP), DOWN = ext(scan::DOWN), LEFT = ext(scan::LEFT);
inline const std::string RIGHT = ext(scan::RIGHT), PGUP = ext(scan::PGUP), PGDN = ext(scan::PGDN);
inline const std::string HOME = ext(scan::HOME), END = ext(scan::END);
inline const std::string INS = ext(scan::INS), DEL = ext(scan::DEL), SHIFT_TAB = ext(scan::SHIFT_TAB);
// The keys that are one character, as characters too (for a switch on a key).
constexpr char ENTER_CHAR = '\r', ESC_CHAR = '\x1b', TAB_CHAR = '\t', BKSP_CHAR = '\b';
inline const std::string ENTER(1, ENTER_CHAR), ESC(1, ESC_CHAR), TAB(1, TAB_CHAR), BKSP(1, BKSP_CHAR);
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
