#pragma once
// Lists the files of a pattern by name without extension.
#include <optional>
#include <string>

struct Sys;

// What the picker does where no file matches: the message, then back to the
// caller (STAY) or into the main menu (LEAVE).
enum class NoFiles { STAY, LEAVE };

// The name chosen (without its extension); nullopt for Esc, or for no files at all
// when the caller stays.
std::optional<std::string> PICKFILE(Sys& s, const std::string& pattern, NoFiles none);
