/*
 * Converts text between code page 437 and Unicode. One table gives the character of each byte, and
 * the reverse lookups are built from it on first use, so a change to the table reaches both
 * directions. from_utf8 decodes a sequence and asks from_unicode for its byte; to_utf8 reads the
 * table and lets append_utf8 encode the result. Unicode text that is damaged or has no byte here
 * becomes '?' instead of an error.
 */
#include "platform/cp437.h"

#include <array>
#include <unordered_map>

namespace cp437 {
namespace {

// The position is the byte value, 16 to a row, so the order must not change: row 10, column 5 is
// 0xA5, Ñ.
constexpr std::array<char32_t, 256> kTable = {
    U' ',    U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►',    U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
    U' ',    U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    U'0',    U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    U'@',    U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    U'P',    U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`',    U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    U'p',    U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'⌂',
    U'Ç',    U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    U'É',    U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    U'á',    U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    U'░',    U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└',    U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨',    U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    U'α',    U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡',    U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0',
};

const std::unordered_map<char32_t, uint8_t>& reverse() {
    static const std::unordered_map<char32_t, uint8_t> map = [] {
        std::unordered_map<char32_t, uint8_t> m;
        // Entry 0 is left out because it is drawn as a blank too, and a space has to come back as
        // 0x20.
        for (int i = 255; i >= 1; --i) m[kTable[i]] = static_cast<uint8_t>(i);
        m[U' '] = 0x20;
        m[U'\0'] = 0;
        // Control characters typed or written in source stand for themselves.
        for (char32_t c = 1; c < 0x20; ++c) m[c] = static_cast<uint8_t>(c);
        // Two code points lead to this byte: the control character itself and the house glyph of
        // the table.
        m[0x7F] = 0x7F;
        m[U'β'] = 0xE1;  // the PC's 0xE1 serves as both
        return m;
    }();
    return map;
}

// The same below U+2600 (Latin, Greek, the arrows and the box drawing) as a flat
// table: every line of a listing has its frame converted.
constexpr char32_t kFlat = 0x2600;
// The entries are 16 bits wide so that -1, for no such character, stays apart from the bytes 0 to
// 255.
const std::array<int16_t, kFlat>& flat() {
    static const std::array<int16_t, kFlat> table = [] {
        std::array<int16_t, kFlat> t;
        t.fill(-1);
        for (auto [c, b] : reverse())
            if (c < kFlat) t[c] = b;
        return t;
    }();
    return table;
}

}  // namespace

char32_t to_unicode(uint8_t b) { return kTable[b]; }

int from_unicode(char32_t c) {
    // These skip the table, so a line feed stays 0x0A, although to_unicode shows that byte as a
    // glyph.
    if (c < 0x80) return static_cast<int>(c);   // ASCII and the control characters are themselves
    if (c < kFlat) return flat()[c];
    const auto& m = reverse();
    auto it = m.find(c);
    return it == m.end() ? -1 : it->second;
}

// The leading byte tells the length and each later byte carries six bits: Ñ, U+00D1, becomes C3
// 91, and █, U+2588, becomes E2 96 88.
void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string from_utf8(std::string_view s) {
    std::string out;
    // Each step takes at least one byte and adds exactly one, so the result is never longer than
    // the input.
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {   // most of every text
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        char32_t c;
        int extra;
        // The top bits of the first byte give the number of bytes that follow. A byte that cannot
        // start a sequence costs one '?' and the reading goes on at the next byte.
        if ((b >> 5) == 6) { c = b & 0x1F; extra = 1; }
        else if ((b >> 4) == 14) { c = b & 0x0F; extra = 2; }
        else if ((b >> 3) == 30) { c = b & 0x07; extra = 3; }
        else { out += '?'; ++i; continue; }
        // The last byte needed is at i + extra, so that index has to lie inside the text;
        // otherwise one '?' stands for the whole remainder.
        if (i + extra >= s.size()) {  // cut short at the end
            out += '?';
            break;
        }
        // For C3 91, c starts as 3 and becomes 3 * 64 + 0x11 = 0xD1, which is Ñ and ends up as
        // byte 0xA5.
        for (int k = 1; k <= extra; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        i += 1 + extra;
        int v = from_unicode(c);
        out += v < 0 ? '?' : static_cast<char>(v);
    }
    return out;
}

std::string to_utf8(std::string_view cp) {
    std::string out;
    out.reserve(cp.size() * 2);
    // Control bytes come out as their glyphs and byte 0 as a space, so line ends do not survive
    // this: convert a text of several lines one line at a time.
    for (unsigned char b : cp) append_utf8(out, kTable[b]);
    return out;
}

}  // namespace cp437
