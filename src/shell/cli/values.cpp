#include "shell/cli/values.h"

#include <cstdio>

#include "platform/cp437.h"
#include "shell/cli/encoding.h"

namespace cli {

// Bytes from 0x80 up all pass.
bool printable(uint8_t b) { return b >= 0x20 && b != 0x7F; }

std::string exported(std::string_view cp) {
    size_t n = cp.size();
    while (n > 0 && (cp[n - 1] == ' ' || cp[n - 1] == '\0')) --n;
    return cp437::to_utf8(cp.substr(0, n));
}

// i must lie inside s, and it stays put on -1. For ñ, bytes C3 B1, c starts as 3 and becomes 3 *
// 64 + 0x31 = 0xF1, and i moves by 2.
long next_code_point(std::string_view s, size_t& i) {
    const auto b = static_cast<uint8_t>(s[i]);
    int extra;
    long c;
    if (b < 0x80) { ++i; return b; }
    if (b >= 0xC2 && b <= 0xDF) { extra = 1; c = b & 0x1F; }
    else if (b >= 0xE0 && b <= 0xEF) { extra = 2; c = b & 0x0F; }
    else if (b >= 0xF0 && b <= 0xF4) { extra = 3; c = b & 0x07; }
    else return -1;
    // The lead byte counts too: with 2 bytes left, a lead that needs 2 more is cut short.
    if (s.size() - i <= static_cast<size_t>(extra)) return -1;
    for (int k = 1; k <= extra; ++k) {
        const auto t = static_cast<uint8_t>(s[i + k]);
        if ((t & 0xC0) != 0x80) return -1;
        c = c << 6 | (t & 0x3F);
    }
    // Overlong forms, surrogates and code points past Unicode's end are no UTF-8.
    static const long least[] = {0, 0x80, 0x800, 0x10000};
    // E0 80 80 decodes to 0, below the 0x800 that three bytes must reach, and is refused.
    if (c < least[extra] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return -1;
    i += 1 + extra;
    return c;
}

std::string code_name(long c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04lX", c);
    return buf;
}

namespace {
// What a typed character becomes with Caps Lock on and no Shift (the Spanish
// keyboard rule of the terminal): a-z, ñ and ç in capitals; the rest as typed.
inline char typed(int b) {
    if (b >= 'a' && b <= 'z') return static_cast<char>(b - 'a' + 'A');
    if (b == 0xA4) return static_cast<char>(0xA5);   // ñ -> Ñ
    if (b == 0x87) return static_cast<char>(0x80);   // ç -> Ç
    return static_cast<char>(b);
}
}  // namespace

std::string shown(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t at = i;
        const long c = next_code_point(text, i);
        if (c < 0) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "0x%02X", static_cast<unsigned>(static_cast<uint8_t>(text[at])));
            out += buf;
            i = at + 1;
        } else if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
            out += code_name(c);
        } else {
            out.append(text.substr(at, i - at));
        }
    }
    return out;
}

std::string shown_cp(std::string_view cp) {
    std::string out;
    for (char ch : cp) {
        const auto b = static_cast<uint8_t>(ch);
        if (!printable(b)) out += code_name(b);
        else out += cp437::to_utf8(std::string_view(&ch, 1));
    }
    return out;
}

namespace {
// The code page bytes of a text as stored() takes them, each to emit() in order
// (before the Caps Lock rule and the leading blanks, which are the sink's).
template <class Emit>
void convert(std::string_view utf8, bool transliterate, bool* changed, Emit&& emit) {
    if (changed) *changed = false;
    const auto* p = reinterpret_cast<const uint8_t*>(utf8.data());
    for (size_t i = 0; i < utf8.size();) {
        // Printable ASCII, most of any value, is the code page's own.
        const uint8_t first = p[i];
        if (first >= 0x20 && first < 0x7F) {
            emit(first);
            ++i;
            continue;
        }
        // Two bytes from U+00A0 on (the accented letters, ñ): a code point the page
        // has there is taken as it is, without the checks below.
        if (first >= 0xC2 && first <= 0xDF && i + 1 < utf8.size()) {
            const uint8_t next = p[i + 1];
            const char32_t c2 = static_cast<char32_t>((first & 0x1F) << 6 | (next & 0x3F));
            if ((next & 0xC0) == 0x80 && c2 >= 0xA0) {
                const int b2 = cp437::from_unicode(c2);
                if (b2 >= 0 && printable(static_cast<uint8_t>(b2))) {
                    emit(static_cast<uint8_t>(b2));
                    i += 2;
                    continue;
                }
            }
        }
        const size_t at = i;
        const long c = next_code_point(utf8, i);
        if (c < 0) throw BadValue{"no es texto UTF-8 (si el archivo viene de Windows: --encoding windows-1252)"};
        // Below 128 the code page is ASCII.
        const int b = c < 0x80 ? static_cast<int>(c) : cp437::from_unicode(static_cast<char32_t>(c));
        auto shown = [&] { return std::string(utf8.substr(at, i - at)); };
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) throw BadValue{"caracter de control " + code_name(c)};
        if (b < 0 || !printable(static_cast<uint8_t>(b))) {
            const auto plain = plain_form(static_cast<char32_t>(c));
            if (transliterate && plain) {
                for (char ch : *plain) emit(static_cast<uint8_t>(ch));
                if (changed) *changed = true;
                continue;
            }
            const std::string hint = plain ? "; con --transliterate queda " + std::string(*plain) : "";
            if (b < 0)
                throw BadValue{"el caracter " + shown() + " (" + code_name(c) + ") no esta en el codigo 437" + hint};
            throw BadValue{"el caracter " + shown() + " (" + code_name(c) + ") es un codigo de control en el codigo 437" +
                           hint};
        }
        emit(static_cast<uint8_t>(b));
    }
}

BadValue too_long(size_t n, size_t max) {
    return BadValue{std::to_string(n) + " caracteres, caben " + std::to_string(max)};
}
}  // namespace

std::string stored(std::string_view utf8, size_t max, bool transliterate, bool* changed) {
    std::string out;
    out.reserve(utf8.size());
    convert(utf8, transliterate, changed, [&](uint8_t b) {
        if (b == ' ' && out.empty()) return;   // the field editor drops leading blanks
        out += typed(b);
    });
    while (!out.empty() && out.back() == ' ') out.pop_back();
    if (out.size() > max) throw too_long(out.size(), max);
    return out;
}

void store_into(std::string_view utf8, char* slot, size_t max, bool transliterate, bool* changed) {
    size_t n = 0, kept = 0;   // characters so far; up to the last that is no blank
    convert(utf8, transliterate, changed, [&](uint8_t b) {
        if (b == ' ' && n == 0) return;
        const char c = typed(b);
        if (n < max) slot[n] = c;
        ++n;
        if (c != ' ') kept = n;
    });
    if (kept > max) throw too_long(kept, max);
}

}  // namespace cli
