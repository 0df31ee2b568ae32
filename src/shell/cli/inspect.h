#pragma once
// A database as it stands on the disk, read without repairing or changing
// anything: what its definition holds and every fault found in it.
#include <string>
#include <vector>

#include "shell/cli/store.h"

namespace cli {

struct Inspection {
    Definition def;                   // what could be read of it
    std::vector<std::string> faults;  // in the program's Spanish, CP437 names in UTF-8
};

// The definition file and the data file's length (the records themselves are the
// check's). Errors of the disk are faults too; nothing is raised. A listing looks
// at once (Store::peek_stored), without a lock of its own.
enum class Look { HELD, AT_ONCE };
Inspection inspect(Store& st, const std::string& base, Look look = Look::HELD);

}  // namespace cli
