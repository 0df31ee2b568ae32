#include "database/listtext.h"

#include <charconv>
#include <cstdint>
#include <cstring>

namespace dbfile {

std::string_view rtrim_view(std::string_view s) {
    size_t n = s.size();
    constexpr uint64_t BLANKS8 = 0x2020202020202020ull;
    for (uint64_t w; n >= 8; n -= 8) {   // eight at a time: most fields end in blanks
        std::memcpy(&w, s.data() + n - 8, 8);
        if (w != BLANKS8) break;
    }
    while (n > 0 && s[n - 1] == ' ') --n;
    return s.substr(0, n);
}

std::string_view ltrim_view(std::string_view s) {
    const size_t start = s.find_first_not_of(' ');
    return start == std::string_view::npos ? std::string_view() : s.substr(start);
}

void append_num(std::string& out, long r) {
    // Below 10^7 a single prints every digit of a whole number; from there on in
    // the exponent form, which num() knows.
    if (r < 1 || r >= 10'000'000) {
        out += num(static_cast<float>(r));
        return;
    }
    char digits[8];
    const auto end = std::to_chars(digits, digits + sizeof digits, r).ptr;
    out += ' ';
    out.append(digits, end);
    out += ' ';
}

}  // namespace dbfile
