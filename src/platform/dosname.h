#pragma once
// DOS file names in a Linux folder: the 8.3 rules, the case folding of code page
// 437, wildcard matching as DOS does it, and the mapping to Linux entry names
// (UTF-8, capitals for the files we create).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dosname {

struct Name {
    std::string base, ext;  // CP437, upper-cased
    std::string full() const { return ext.empty() ? base : base + "." + ext; }
};

// DOS ends a name at its first NUL.
std::string until_nul(std::string_view s);
// A plain DOS name (wild: * and ? allowed too), upper-cased; nullopt when DOS
// would refuse it.
std::optional<Name> parse(std::string_view cp437, bool wild);
// The upper case of a CP437 byte as DOS folds names.
uint8_t fold(uint8_t ch);
// DOS wildcard match: base and extension are matched separately, each as a field
// of 8 and 3 places where * fills the rest of the field with ?, and ? matches any
// character or the end of the field.
bool matches(const Name& pattern, const Name& name);
// A Linux entry name in CP437 ('?' where a character has no CP437 form).
std::string from_linux(std::string_view utf8);
// The Linux entry name under which a new file of this name is created.
std::string linux_name(const Name& n);

}  // namespace dosname
