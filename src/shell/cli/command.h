#pragma once
// A command of the command line, as the options give it.
#include <string>

#include "shell/cli/encoding.h"

namespace cli {

// How the text of a CSV file is written or read: the separator (0: an import
// finds it from the header, an export writes commas), the encoding (AUTO: an
// import guesses it, an export writes UTF-8) and whether characters the other side
// lacks take their plain forms.
struct TextForm {
    char separator = 0;
    Encoding encoding = Encoding::AUTO;
    bool transliterate = false;
};

struct Command {
    enum class Job { SCREEN, HELP, VERSION, LIST, EXPORT, IMPORT, CHECK };
    Job job = Job::SCREEN;     // SCREEN: no option, the full-screen program
    std::string name;          // the database (EXPORT, IMPORT, CHECK; "" = all for CHECK)
    std::string file;          // IMPORT: the CSV file, "-" standard input
    bool json = false;         // EXPORT: --format json
    bool create = false;       // IMPORT: --create
    TextForm form;             // EXPORT, IMPORT: --separator, --encoding, --transliterate, --excel
};

}  // namespace cli
