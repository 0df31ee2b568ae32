#pragma once
// Runs a command of the command line and gives its exit status: 0 done, 1 the
// system failed (a disk, a file in use), 2 bad input. Messages go to io.say.
#include "shell/cli/command.h"
#include "shell/cli/io.h"

namespace cli {

int run_command(const Command& c, Io& io);
// The same on a store of the caller's (io.dir is then not looked at).
class Store;
int run_command(const Command& c, Io& io, Store& st);

}  // namespace cli
