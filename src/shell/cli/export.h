#pragma once
// zorante --export NAME [--format csv|json]: every record of a database on standard
// output in UTF-8, trailing fill removed.
#include <string>

#include "shell/cli/io.h"
#include "shell/cli/store.h"

namespace cli {

enum class Format { CSV, JSON };

// Returns the exit status (0); failures are thrown (failure.h).
int export_base(Store& st, Io& io, const std::string& name, Format format);

}  // namespace cli
