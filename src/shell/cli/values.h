#pragma once
// Field values between the files (code page 437, 40 places filled with blanks) and
// the outside (UTF-8): what export writes and what import stores.
#include <cstdint>
#include <string>
#include <string_view>

namespace cli {

// A value that cannot be stored, and why (in the program's Spanish).
struct BadValue {
    std::string why;
};

// The text of a field as export writes it: its trailing fill (blanks, and the zero
// bytes of a slot never written) removed, in UTF-8 through the screen's table.
std::string exported(std::string_view cp437);

// What the record form stores for this text (UTF-8) typed with the program's Caps
// Lock on and no Shift: a-z, ñ and ç in capitals (capitals and accented vowels
// stay as they are), leading blanks dropped, and no trailing blanks (the fill puts
// them back). At most max characters of code page 437 that a printer prints; else
// BadValue, which names the plain form --transliterate would give. With
// transliterate a character the code page lacks takes its plain form (plain_form,
// encoding.h) and *changed says whether one did. The result is CP437.
std::string stored(std::string_view utf8, size_t max, bool transliterate = false, bool* changed = nullptr);
// The same written into a field's slot already filled with blanks (max bytes of
// it at most), for the records of an import: nothing is made per value.
void store_into(std::string_view utf8, char* slot, size_t max, bool transliterate = false, bool* changed = nullptr);

// Whether a CP437 byte is text a record holds: no control code, no DEL.
bool printable(uint8_t b);

// The next code point of UTF-8 text at i (i moves past it); -1 when the bytes
// there are no UTF-8.
long next_code_point(std::string_view s, size_t& i);

// U+00F1 form of a code point, for messages.
std::string code_name(long c);

// A text that came from a file or an argument (UTF-8, or anything), as a message
// may show it: control characters (C0, DEL, C1) as U+001B, and bytes that are no
// UTF-8 as 0xFF, so that nothing of it reaches the terminal as a control code.
std::string shown(std::string_view text);
// The same for a CP437 text of the files (a field name read from an .IND): the
// bytes below 0x20 and 0x7F as U+001B, the rest through the screen's table.
std::string shown_cp(std::string_view cp437);

}  // namespace cli
