/*
 * Parses DOS 8.3 names into a capitalised base and extension, and matches them against wildcard
 * patterns. All of this works on CP437 bytes; from_linux and linux_name convert from and to UTF-8
 * at the edges. Pattern and name must both come from parse, because matching compares bytes
 * exactly and relies on its length limits.
 */
#include "platform/dosname.h"

#include "platform/cp437.h"

namespace dosname {
namespace {

// Slash, backslash, colon, blank and control bytes are refused, so a parsed name cannot hold a
// path.
bool allowed(uint8_t ch, bool wild) {
    if (ch >= 128) return true;
    if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9')) return true;
    if (wild && (ch == '*' || ch == '?')) return true;
    return std::string_view("!#$%&'()-@^_`{}~").find(static_cast<char>(ch)) != std::string_view::npos;
}

// A field of width places; * turns the rest into ?, the end pads with blanks.
std::string field(const std::string& part, size_t width) {
    std::string out;
    for (char c : part) {
        if (c == '*') {
            out.append(width - out.size(), '?');
            return out;
        }
        out += c;
    }
    out.append(width - out.size(), ' ');
    return out;
}

// A ? also matches the padding blanks, so A? finds A as well as AB.
bool field_matches(const std::string& pat, const std::string& name, size_t width) {
    const std::string p = field(pat, width), n = field(name, width);
    for (size_t i = 0; i < width; ++i)
        if (p[i] != '?' && p[i] != n[i]) return false;
    return true;
}

}  // namespace

std::string until_nul(std::string_view s) { return std::string(s.substr(0, s.find('\0'))); }

uint8_t fold(uint8_t ch) {
    if (ch >= 'a' && ch <= 'z') return static_cast<uint8_t>(ch - 'a' + 'A');
    switch (ch) {  // the lower-case letters of CP437 that have a capital there
    case 0x81: return 0x9A;  // ü
    case 0x82: return 0x90;  // é
    case 0x84: return 0x8E;  // ä
    case 0x86: return 0x8F;  // å
    case 0x87: return 0x80;  // ç
    case 0x91: return 0x92;  // æ
    case 0x94: return 0x99;  // ö
    case 0xA4: return 0xA5;  // ñ
    default: return ch;
    }
}

std::optional<Name> parse(std::string_view s, bool wild) {
    Name n;
    const size_t dot = s.find('.');
    std::string_view base = s.substr(0, dot);
    std::string_view ext = dot == std::string_view::npos ? std::string_view() : s.substr(dot + 1);
    // Refusing an empty base also rules out "." and "..".
    if (base.empty() || base.size() > 8 || ext.size() > 3) return std::nullopt;
    if (ext.find('.') != std::string_view::npos) return std::nullopt;
    for (unsigned char c : base) {
        if (!allowed(c, wild)) return std::nullopt;
        n.base += static_cast<char>(fold(c));
    }
    for (unsigned char c : ext) {
        if (!allowed(c, wild)) return std::nullopt;
        n.ext += static_cast<char>(fold(c));
    }
    return n;
}

// A lone * has a blank extension and matches only names without one; *.* matches every name.
bool matches(const Name& pattern, const Name& name) {
    return field_matches(pattern.base, name.base, 8) && field_matches(pattern.ext, name.ext, 3);
}

std::string from_linux(std::string_view utf8) { return cp437::from_utf8(utf8); }

std::string linux_name(const Name& n) { return cp437::to_utf8(n.full()); }

}  // namespace dosname
