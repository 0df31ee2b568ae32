#pragma once
// A database taken for a command that reads or writes its records: named on the
// command line, there, not in use by another program, opened as the menus open it
// and its password given.
#include <string>

#include "shell/cli/io.h"
#include "shell/cli/store.h"

namespace cli {

// The base name (CP437) of a database named on the command line (UTF-8); a
// Failure (status 2) when it is no name of a database.
std::string base_of(const std::string& arg);

// base locked for as long as the store lives, opened (a delete a crash cut short
// undone first, as at every opening) and its password asked for. Failures: no
// such database (2), in use (1), damaged or unreadable (1), a journal of a delete
// kept aside (1: half_done), password (2).
// A reader (shared) takes the shared lock, beside other readers; it takes the
// exclusive one when a delete's journal waits to be undone, since that writes.
Definition take(Store& st, Io& io, const std::string& base, bool shared = false);
// The message for a database whose delete journal could not be used and was kept
// aside as kept: the data may hold one record twice; removing it accepts that.
std::string half_done(const std::string& base, const std::string& kept);

}  // namespace cli
