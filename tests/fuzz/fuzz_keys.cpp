// The terminal's key decoder over arbitrary reports: characters of any value and
// curses key codes in any order. Every key it delivers is one the keyboard buffer
// takes (one character, or 0 and a scan code), and the buffer hands them out in
// the order they came.
#include <curses.h>

#include <string>
#include <vector>

#include "fuzz_rig.h"
#include "platform/keyboard.h"
#include "platform/terminal/curses_keys.h"
#include "platform/terminal/keys.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Each report: a byte below 0xF0 is that character; 0xF0-0xFD and three more
    // bytes a character of any value get_wch may give; 0xFE and two bytes a curses
    // key code; 0xFF and one byte a key already in DOS form.
    static const tface::CursesKeys keys;
    std::vector<tface::Input> batch;
    for (size_t i = 0; i < size;) {
        const uint8_t b = data[i++];
        if (b < 0xF0) {
            batch.push_back(tface::Input::character(b));
        } else if (b <= 0xFD && i + 3 <= size) {
            const char32_t c = (static_cast<char32_t>(b & 0x0F) << 24) | (data[i] << 16) |
                               (data[i + 1] << 8) | data[i + 2];
            batch.push_back(tface::Input::character(c));
            i += 3;
        } else if (b == 0xFE && i + 2 <= size) {
            const int code = KEY_MIN + ((data[i] << 8) | data[i + 1]) % (KEY_MAX + 600 - KEY_MIN);
            batch.push_back(tface::Input::dos(keys.translate(code)));
            i += 2;
        } else if (b == 0xFF && i + 1 <= size) {
            batch.push_back(tface::Input::dos(key::ext(data[i++])));
        } else {
            break;
        }
    }
    const std::vector<tface::Delivery> out = tface::decode(batch);
    fuzz_check(out.size() <= batch.size(), "more keys than reports");
    Keyboard kbd;
    kbd.set_flags(Keyboard::CAPS | Keyboard::NUM);
    std::vector<std::string> read;
    for (const tface::Delivery& d : out) {
        const bool plain = d.key.size() == 1, extended = d.key.size() == 2 && d.key[0] == '\0';
        fuzz_check(plain || extended, "a key the keyboard cannot hold");
        fuzz_check(!d.typed || plain, "a typed key of two characters");
        if (d.typed) kbd.type(static_cast<uint8_t>(d.key[0]));
        else kbd.push(d.key);
        while (kbd.full()) read.push_back(kbd.read());
    }
    while (kbd.pending()) read.push_back(kbd.read());
    fuzz_check(read.size() == out.size(), "keys lost in the buffer");
    for (size_t i = 0; i < out.size(); ++i)
        if (!out[i].typed) fuzz_check(read[i] == out[i].key, "a key changed in the buffer");
    return 0;
}
