/*
 * Holds the big digits as five long strings; GLYPHNO turns a character into a glyph number, with
 * which GLYPHROW cuts six cells out of one row.
 */
#include "extras/saver_font.h"

#include <array>
#include <string_view>

#include "platform/cp437.h"
#include "screen/basic.h"

namespace {
constexpr std::array<std::string_view, 5> FONT{
    "       █   █████ █████ █   █ █████ █████ █████ █████ █████ █████                ",
    "       █       █     █ █   █ █     █         █ █   █ █   █ █   █   █            ",
    "       █   █████   ███ █████ █████ █████     █ █████ █████ █   █       ▄▄▄▄▄    ",
    "       █   █         █     █     █ █   █     █ █   █     █ █   █   █            ",
    "       █   █████ █████     █ █████ █████     █ █████     █ █████               █",
};
}  // namespace

int GLYPHNO(char ch) {
    if (ch >= '1' && ch <= '9') return ch - '0';
    if (ch == ':') return 11;
    if (ch == '-') return 12;
    if (ch == '.') return 13;
    return 10;
}

// T comes before MID because a block takes three bytes in UTF-8 but one in code page 437. Glyph 2
// starts at character 12.
std::string GLYPHROW(int g, int r) { return MID(T(FONT.at(r - 1)), 6 * g, 6); }
