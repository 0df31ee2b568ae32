#pragma once
// A command of the command line, as the options give it.
#include <string>

namespace cli {

struct Command {
    enum class Job { SCREEN, HELP, VERSION, LIST, EXPORT, IMPORT, CHECK };
    Job job = Job::SCREEN;     // SCREEN: no option, the full-screen program
    std::string name;          // the database (EXPORT, IMPORT, CHECK; "" = all for CHECK)
    std::string file;          // IMPORT: the CSV file, "-" standard input
    bool json = false;         // EXPORT: --format json
    bool create = false;       // IMPORT: --create
};

}  // namespace cli
