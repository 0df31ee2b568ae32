#include "database/listtext.h"

#include <charconv>
#include <cstdint>
#include <cstring>

namespace dbfile {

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
