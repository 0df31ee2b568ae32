#pragma once
// Every text of the program is a byte string in code page 437. Source literals are
// UTF-8 and go through T(); the terminal and the tests see UTF-8 through U().
#include <cstdint>
#include <string>
#include <string_view>

namespace cp437 {
// Unicode code point shown for a CP437 byte (0x00 is a blank cell, 0x01-0x1F and
// 0x7F are the PC's glyphs, never control characters).
char32_t to_unicode(uint8_t b);
// CP437 byte for a code point; -1 when the code point has no CP437 form.
int from_unicode(char32_t c);
// Whole strings. from_utf8 replaces characters without a CP437 form by '?'.
std::string from_utf8(std::string_view utf8);
std::string to_utf8(std::string_view cp);
void append_utf8(std::string& out, char32_t c);
}  // namespace cp437

// A CP437 text from a UTF-8 literal: T("CONTRASEÑA"), T("═").
inline std::string T(std::string_view utf8) { return cp437::from_utf8(utf8); }
// UTF-8 from a CP437 text, for tests and for the terminal.
inline std::string U(std::string_view cp) { return cp437::to_utf8(cp); }
