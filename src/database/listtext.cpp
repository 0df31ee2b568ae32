#include "database/listtext.h"

#include <charconv>
#include <cstdint>
#include <cstring>

#include "screen/basic.h"

namespace dbfile {

std::string label(const std::string& name) {
    const long dashes = 14 - static_cast<long>(name.size());
    return name + STRING(dashes < 0 ? 0 : dashes, '-') + ">";
}

std::string num(float v) { return STR(v) + " "; }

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
