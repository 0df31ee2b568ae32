#pragma once
// The help text file read as comma-separated input: items split at commas outside
// double quotes; an unquoted item loses its leading and trailing blanks, a quoted
// one keeps blanks and commas; an empty line is one empty item.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

std::vector<std::string> help_items(std::string_view text);

// The lines of every section ":key" .. "~~" in file order, without the closing
// "~~" of the last one; nullopt when the key has no section. A section still open
// at the end of the file is error 62 (input past end of file).
std::optional<std::vector<std::string>> help_lines(std::string_view text, const std::string& key);
