#pragma once
// zorante --import NAME FILE [--create]: the records of a CSV file with a header
// row appended to a database, all or nothing.
#include <string>

#include "shell/cli/command.h"
#include "shell/cli/io.h"
#include "shell/cli/store.h"

namespace cli {

// FILE "-" is standard input. The records go into the data file past the count as
// they are read; once the whole file is read and checked they go onto the device,
// and only then the count that covers them. A failure before cuts the data file
// back to its length (the slots past the old count may then hold some of the new
// records, which no reader looks at). With create, the whole file is read and
// checked first, then NAME made from the header (no password). The separator and the encoding are found unless form
// gives them (csv_in.h), and said on standard error when they are not comma and
// UTF-8; empty header columns at the end, and the empty cells under them, are no
// columns. Values are stored as the record form stores typed text (values.h).
// Returns the exit status (0); failures are thrown.
int import_csv(Store& st, Io& io, const std::string& name, const std::string& file, bool create,
               const TextForm& form = {});

}  // namespace cli
