#pragma once
// The encodings of the files that go out to spreadsheets and come in from them,
// and the plain forms of the characters one side has and the other lacks.
#include <optional>
#include <string>
#include <string_view>

namespace cli {

// AUTO: an import's guess (UTF-8 with or without a byte order mark, otherwise
// Windows-1252); an export's default, UTF-8.
enum class Encoding { AUTO, UTF8, UTF8_BOM, CP1252, LATIN1, CP437 };

// The encoding an option names (utf-8, utf-8-bom, windows-1252, latin1, cp437, in
// any case, with a few usual spellings); nullopt when it names none.
std::optional<Encoding> encoding_named(std::string name);
// Its name as the messages give it.
std::string encoding_name(Encoding e);

// Whether the bytes are UTF-8 throughout.
bool valid_utf8(std::string_view s);
// Bytes of a single-byte encoding (CP1252, LATIN1, CP437) as UTF-8. A byte that
// Windows-1252 leaves undefined, and latin1's 0x80-0x9F, come out as the C1
// control code of that number, which no value takes.
std::string to_utf8(std::string_view bytes, Encoding e);
// The Windows-1252 byte of a code point, -1 when it has none.
int cp1252_from_unicode(char32_t c);

// The plain form --transliterate gives a character that the other side lacks: the
// nearest letter (Á -> A, Œ -> OE), EUR for the euro sign, plain quotes and dashes
// for typographic ones, and for the PC's box drawings, blocks and Greek letters
// their nearest ASCII; nullopt when there is none. Every plain form is ASCII.
std::optional<std::string_view> plain_form(char32_t c);

}  // namespace cli
