#pragma once
// zorante --check [NAME]: one database, or every one of the folder, checked the way
// an integrity check does, with nothing written.
#include <string>

#include "shell/cli/io.h"
#include "shell/cli/store.h"

namespace cli {

// One line per fault and a summary, on standard output. Returns 0 when every
// database checked is sound, 1 when one is not; base "" checks them all.
int check_bases(Store& st, Io& io, const std::string& base);

}  // namespace cli
