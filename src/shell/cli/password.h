#pragma once
// The password of a database for a command of the command line: ZORANTE_PASSWORD
// when it is set (for scripts), else typed at the terminal with echo off.
#include <optional>
#include <string>

#include "shell/cli/io.h"

namespace cli {

// Whether the typed text (UTF-8) opens a database whose password is key (CP437).
// It is taken as the password form takes it (leading blanks dropped, a-z in
// capitals), as typed with Caps Lock on or off: the program's keyboard turns ñ and
// ç into Ñ and Ç while Caps Lock is on.
bool opens(const std::string& typed, const std::string& key);

// Asks for the password of the database base (CP437), which has the password key;
// a wrong or missing one is a Failure (status 2) before anything is read or written.
void need_password(Io& io, const std::string& base, const std::string& key);

// The terminal's line, read with echo off; nullopt when there is no terminal.
std::optional<std::string> ask_terminal(const std::string& prompt);

}  // namespace cli
