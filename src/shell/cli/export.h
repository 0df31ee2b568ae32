#pragma once
// zorante --export NAME [--format csv|json]: every record of a database on standard
// output in UTF-8 (or as --encoding says), trailing fill removed.
#include <string>

#include "shell/cli/command.h"
#include "shell/cli/io.h"
#include "shell/cli/store.h"

namespace cli {

enum class Format { CSV, JSON };

// CSV takes form's separator (a comma by default) and encoding: UTF-8, UTF-8 with
// a byte order mark, or Windows-1252, where a character it lacks (a box drawing)
// is refused naming the record and the field, or with transliterate takes its
// plain form. Read under a reader's lock: beside other readers, refused while a
// program holds the database for its writes. Returns the exit status (0);
// failures are thrown (failure.h).
int export_base(Store& st, Io& io, const std::string& name, Format format, const TextForm& form = {});

}  // namespace cli
