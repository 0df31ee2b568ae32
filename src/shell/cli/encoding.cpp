#include "shell/cli/encoding.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "platform/cp437.h"
#include "shell/cli/values.h"

namespace cli {

namespace {
// Windows-1252 from 0x80 to 0x9F; the five bytes it leaves undefined keep their number.
constexpr char32_t CP1252_HIGH[32] = {
    0x20AC, 0x81,   0x201A, 0x192,  0x201E, 0x2026, 0x2020, 0x2021, 0x2C6,  0x2030, 0x160,
    0x2039, 0x152,  0x8D,   0x17D,  0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x2DC,  0x2122, 0x161,  0x203A, 0x153,  0x9D,   0x17E,  0x178};

// One row of the table that plain_form searches by halves: a new row must go in at its place by
// code point, and a code point may appear once, or lookups miss rows. The text may be longer than
// the character it replaces, as "o/oo" is, so a value can grow.
struct Plain {
    char32_t c;
    const char* plain;
};
// Sorted by code point.
constexpr Plain PLAIN[] = {
        {0x00A7, "S."},
        {0x00A8, "\""},
        {0x00A9, "(C)"},
        {0x00AD, "-"},
        {0x00AE, "(R)"},
        {0x00B3, "3"},
        {0x00B4, "'"},
        {0x00B6, "P."},
        {0x00B8, ","},
        {0x00B9, "1"},
        {0x00BE, "3/4"},
        {0x00C0, "A"},
        {0x00C1, "A"},
        {0x00C2, "A"},
        {0x00C3, "A"},
        {0x00C8, "E"},
        {0x00CA, "E"},
        {0x00CB, "E"},
        {0x00CC, "I"},
        {0x00CD, "I"},
        {0x00CE, "I"},
        {0x00CF, "I"},
        {0x00D0, "D"},
        {0x00D2, "O"},
        {0x00D3, "O"},
        {0x00D4, "O"},
        {0x00D5, "O"},
        {0x00D7, "x"},
        {0x00D8, "O"},
        {0x00D9, "U"},
        {0x00DA, "U"},
        {0x00DB, "U"},
        {0x00DD, "Y"},
        {0x00DE, "TH"},
        {0x00E3, "a"},
        {0x00F0, "d"},
        {0x00F5, "o"},
        {0x00F8, "o"},
        {0x00FD, "y"},
        {0x00FE, "th"},
        {0x0100, "A"},
        {0x0101, "a"},
        {0x0102, "A"},
        {0x0103, "a"},
        {0x0104, "A"},
        {0x0105, "a"},
        {0x0106, "C"},
        {0x0107, "c"},
        {0x010C, "C"},
        {0x010D, "c"},
        {0x010E, "D"},
        {0x010F, "d"},
        {0x0110, "D"},
        {0x0111, "d"},
        {0x0112, "E"},
        {0x0113, "e"},
        {0x0116, "E"},
        {0x0117, "e"},
        {0x0118, "E"},
        {0x0119, "e"},
        {0x011A, "E"},
        {0x011B, "e"},
        {0x011E, "G"},
        {0x011F, "g"},
        {0x012A, "I"},
        {0x012B, "i"},
        {0x012E, "I"},
        {0x012F, "i"},
        {0x0130, "I"},
        {0x0131, "i"},
        {0x0141, "L"},
        {0x0142, "l"},
        {0x0143, "N"},
        {0x0144, "n"},
        {0x0147, "N"},
        {0x0148, "n"},
        {0x014C, "O"},
        {0x014D, "o"},
        {0x0150, "O"},
        {0x0151, "o"},
        {0x0152, "OE"},
        {0x0153, "oe"},
        {0x0154, "R"},
        {0x0155, "r"},
        {0x0158, "R"},
        {0x0159, "r"},
        {0x015A, "S"},
        {0x015B, "s"},
        {0x015E, "S"},
        {0x015F, "s"},
        {0x0160, "S"},
        {0x0161, "s"},
        {0x0162, "T"},
        {0x0163, "t"},
        {0x0164, "T"},
        {0x0165, "t"},
        {0x016A, "U"},
        {0x016B, "u"},
        {0x016E, "U"},
        {0x016F, "u"},
        {0x0170, "U"},
        {0x0171, "u"},
        {0x0172, "U"},
        {0x0173, "u"},
        {0x0178, "Y"},
        {0x0179, "Z"},
        {0x017A, "z"},
        {0x017B, "Z"},
        {0x017C, "z"},
        {0x017D, "Z"},
        {0x017E, "z"},
        {0x02C6, "^"},
        {0x02DC, "~"},
        {0x0393, "G"},
        {0x0398, "TH"},
        {0x03A3, "S"},
        {0x03A6, "F"},
        {0x03A9, "O"},
        {0x03B1, "a"},
        {0x03B4, "d"},
        {0x03B5, "e"},
        {0x03C0, "p"},
        {0x03C3, "s"},
        {0x03C4, "t"},
        {0x03C6, "f"},
        {0x2002, " "},
        {0x2003, " "},
        {0x2007, " "},
        {0x2009, " "},
        {0x2010, "-"},
        {0x2011, "-"},
        {0x2012, "-"},
        {0x2013, "-"},
        {0x2014, "-"},
        {0x2015, "-"},
        {0x2018, "'"},
        {0x2019, "'"},
        {0x201A, "'"},
        {0x201B, "'"},
        {0x201C, "\""},
        {0x201D, "\""},
        {0x201E, "\""},
        {0x201F, "\""},
        {0x2020, "+"},
        {0x2021, "+"},
        {0x2022, "*"},
        {0x2026, "..."},
        {0x202F, " "},
        {0x2030, "o/oo"},
        {0x2032, "'"},
        {0x2033, "\""},
        {0x2039, "<"},
        {0x203A, ">"},
        {0x207F, "n"},
        {0x20A7, "Pts"},
        {0x20AC, "EUR"},
        {0x2122, "TM"},
        {0x2212, "-"},
        {0x2219, "."},
        {0x221A, "V"},
        {0x221E, "inf"},
        {0x2229, "n"},
        {0x2248, "~"},
        {0x2261, "="},
        {0x2264, "<="},
        {0x2265, ">="},
        {0x2310, "-"},
        {0x2320, "|"},
        {0x2321, "|"},
        {0x2500, "-"},
        {0x2502, "|"},
        {0x250C, "+"},
        {0x2510, "+"},
        {0x2514, "+"},
        {0x2518, "+"},
        {0x251C, "|"},
        {0x2524, "|"},
        {0x252C, "+"},
        {0x2534, "+"},
        {0x253C, "+"},
        {0x2550, "-"},
        {0x2551, "|"},
        {0x2552, "+"},
        {0x2553, "+"},
        {0x2554, "+"},
        {0x2555, "+"},
        {0x2556, "+"},
        {0x2557, "+"},
        {0x2558, "+"},
        {0x2559, "+"},
        {0x255A, "+"},
        {0x255B, "+"},
        {0x255C, "+"},
        {0x255D, "+"},
        {0x255E, "|"},
        {0x255F, "|"},
        {0x2560, "|"},
        {0x2561, "|"},
        {0x2562, "|"},
        {0x2563, "|"},
        {0x2564, "+"},
        {0x2565, "+"},
        {0x2566, "+"},
        {0x2567, "+"},
        {0x2568, "+"},
        {0x2569, "+"},
        {0x256A, "+"},
        {0x256B, "+"},
        {0x256C, "+"},
        {0x2580, "#"},
        {0x2584, "#"},
        {0x2588, "#"},
        {0x258C, "#"},
        {0x2590, "#"},
        {0x2591, "#"},
        {0x2592, "#"},
        {0x2593, "#"},
        {0x25A0, "#"},
};
}  // namespace

std::optional<Encoding> encoding_named(std::string name) {
    // The cast matters: tolower on a negative char is undefined, and bytes beyond ASCII are
    // negative where char is signed.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Underscores are dropped, not turned into hyphens: "UTF_8" becomes "utf8" and "Windows_1252"
    // becomes "windows1252". A spelling added below must be in lower case and without underscores,
    // or it can never match.
    name.erase(std::remove(name.begin(), name.end(), '_'), name.end());
    if (name == "utf-8" || name == "utf8") return Encoding::UTF8;
    if (name == "utf-8-bom" || name == "utf8-bom" || name == "utf-8-sig") return Encoding::UTF8_BOM;
    if (name == "windows-1252" || name == "cp1252" || name == "windows1252") return Encoding::CP1252;
    if (name == "latin1" || name == "latin-1" || name == "iso-8859-1" || name == "iso8859-1")
        return Encoding::LATIN1;
    if (name == "cp437" || name == "ibm437") return Encoding::CP437;
    // AUTO has no name of its own; a caller gets it by not naming an encoding.
    return std::nullopt;
}

std::string encoding_name(Encoding e) {
    switch (e) {
    case Encoding::UTF8_BOM: return "UTF-8 con BOM";
    case Encoding::CP1252: return "Windows-1252";
    case Encoding::LATIN1: return "Latin-1";
    case Encoding::CP437: return "CP437";
    // AUTO comes here with UTF8, as an export that names no encoding writes UTF-8.
    default: return "UTF-8";
    }
}

bool valid_utf8(std::string_view s) {
    // next_code_point moves i past the character it reads, which is why the loop has no step.
    // Empty and pure ASCII text pass too, so true alone does not tell UTF-8 from a single-byte
    // encoding; the CSV reader looks for bytes beyond ASCII separately.
    for (size_t i = 0; i < s.size();)
        if (next_code_point(s, i) < 0) return false;
    return true;
}

std::string to_utf8(std::string_view bytes, Encoding e) {
    std::string out;
    // Only a guess at the size: a byte from 0x80 up becomes two or three bytes, and the string
    // grows by itself when a quarter more is not enough.
    out.reserve(bytes.size() + bytes.size() / 4);
    for (char ch : bytes) {
        const auto b = static_cast<uint8_t>(ch);
        if (b < 0x80) {
            out += ch;
            continue;
        }
        // Latin-1 bytes are their own code points, so the number stands unless a case below
        // replaces it. Text that is already UTF-8 must not be passed in: its bytes beyond ASCII
        // would be encoded a second time.
        char32_t c = b;
        if (e == Encoding::CP437) c = cp437::to_unicode(b);
        else if (e == Encoding::CP1252 && b < 0xA0) c = CP1252_HIGH[b - 0x80];
        cp437::append_utf8(out, c);
    }
    return out;
}

int cp1252_from_unicode(char32_t c) {
    // In these ranges the byte and the code point are the same number, control codes below 0x20
    // included.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    // The place in the table gives the byte: U+20AC is entry 0, so 0x80, and U+0178 is entry 31,
    // so 0x9F. The second condition keeps the undefined bytes from matching themselves: U+0081 is
    // in the table but gives -1, though to_utf8 turns byte 0x81 into it.
    for (int i = 0; i < 32; ++i)
        if (CP1252_HIGH[i] == c && !(c >= 0x80 && c < 0xA0)) return 0x80 + i;
    return -1;
}

std::optional<std::string_view> plain_form(char32_t c) {
    // Finds the first row not below c, which need not be c itself: U+00AA, which has no row, lands
    // on U+00AD. Hence the test for equality that follows, after the one for the end of the table.
    const auto it = std::lower_bound(std::begin(PLAIN), std::end(PLAIN), c,
                                     [](const Plain& p, char32_t v) { return p.c < v; });
    if (it == std::end(PLAIN) || it->c != c) return std::nullopt;
    // The view is of a string literal, so it stays valid after the call and the caller need not
    // copy it.
    return std::string_view(it->plain);
}

}  // namespace cli
