#include "platform/keyboard.h"

#include "platform/basic_error.h"

namespace {
// 1..10 for the keys F1..F10, else 0.
int function_key(const std::string& k) {
    const int s = scan::of(k);
    return s >= scan::F1 && s <= scan::F10 ? s - scan::F1 + 1 : 0;
}
}  // namespace

void Keyboard::push(const std::string& k) {
    if (k.empty()) return;
    if (int n = function_key(k); n && !bound_[n].empty()) {
        // The characters go straight into the buffer, not through push(). With 10 keys waiting, a
        // text of 8 delivers its first 5.
        for (char c : bound_[n])
            if (buf_.size() < CAPACITY) buf_.emplace_back(1, c);
        return;
    }
    if (buf_.size() < CAPACITY) buf_.push_back(k);
}

void Keyboard::type(uint8_t ch) {
    if (flags_ & CAPS) {
        // The letter keys of a Spanish PC keyboard: a-z, ñ and ç (CP437).
        constexpr uint8_t n_small = 0xA4, n_capital = 0xA5, c_small = 0x87, c_capital = 0x80;
        if (ch >= 'a' && ch <= 'z') ch = static_cast<uint8_t>(ch - 'a' + 'A');
        else if (ch >= 'A' && ch <= 'Z') ch = static_cast<uint8_t>(ch - 'A' + 'a');
        else if (ch == n_small) ch = n_capital;
        else if (ch == n_capital) ch = n_small;
        else if (ch == c_small) ch = c_capital;
        else if (ch == c_capital) ch = c_small;
    }
    push(std::string(1, static_cast<char>(ch)));
}

std::string Keyboard::read() {
    if (buf_.empty()) return "";
    std::string k = std::move(buf_.front());
    buf_.pop_front();
    return k;
}

void Keyboard::bind(int n, const std::string& text) {
    if (n < 1 || n > 10) RAISE(err::ILLEGAL_CALL);
    bound_[n] = text.substr(0, 15);
}
