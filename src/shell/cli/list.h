#pragma once
// zorante --list: the databases of the folder, one a line, sorted by name.
#include "shell/cli/io.h"
#include "shell/cli/store.h"

namespace cli {

// Each line: the name, the field count, the record count, whether there is a
// password, then the field names, separated by tabs; a damaged database shows its
// name and the first fault found. Returns the exit status (0).
int list_bases(Store& st, Io& io);

}  // namespace cli
