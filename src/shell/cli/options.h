#pragma once
// The options of the command line. Without an argument that begins with "-" the
// arguments are the command tail of the full-screen program (/C, /A, /B...).
#include <string>

#include "shell/cli/command.h"

namespace cli {

struct Parsed {
    Command command;
    std::string error;         // not empty: a usage error, in the program's Spanish
};

Parsed parse_options(int argc, const char* const* argv);

}  // namespace cli
