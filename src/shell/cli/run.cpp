/*
 * Joins a parsed Command to the function that carries it out, and turns what that function throws
 * into a message and an exit status. Io::system makes the real channels for output, messages and
 * the password. The first run_command opens a Store on io.dir and passes it to the second, which
 * picks the job; a Failure brings its own status, while a BasicError gives FAILED.
 */
#include "shell/cli/run.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/basic_error.h"
#include "platform/dosfiles.h"
#include "shell/cli/access.h"
#include "shell/cli/check.h"
#include "shell/cli/export.h"
#include "shell/cli/failure.h"
#include "shell/cli/import.h"
#include "shell/cli/list.h"
#include "shell/cli/password.h"
#include "shell/cli/store.h"
#include "shell/cli/values.h"

namespace cli {

Io Io::system() {
    Io io;
    io.out = [](std::string_view s) {
        while (!s.empty()) {
            // One write may take only part of s, so the loop goes on with the rest. An interrupted
            // call is repeated; a result of 0 is raised as EIO, since repeating it could go on for
            // ever.
            const ssize_t n = ::write(STDOUT_FILENO, s.data(), s.size());
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) RAISE(DosFiles::error_number(n < 0 ? errno : EIO));
            s.remove_prefix(static_cast<size_t>(n));
        }
    };
    // Whatever a message holds of a file or an argument, no control code reaches the terminal.
    io.say = [](const std::string& m) { std::fprintf(stderr, "zorante: %s\n", shown(m).c_str()); };
    io.ask = ask_terminal;
    if (const char* p = std::getenv("ZORANTE_PASSWORD")) io.password = p;
    return io;
}

int run_command(const Command& c, Io& io) {
    try {
        // The catch below serves the opening of the Store; the inner run_command handles the
        // BasicErrors of the job itself.
        Store st(io.dir);
        return run_command(c, io, st);
    } catch (BasicError& e) {
        io.say(cause(e.code));
        return FAILED;
    }
}

int run_command(const Command& c, Io& io, Store& st) {
    try {
        switch (c.job) {
        case Command::Job::LIST:
            return list_bases(st, io);
        case Command::Job::EXPORT:
            return export_base(st, io, c.name, c.json ? Format::JSON : Format::CSV, c.form);
        case Command::Job::IMPORT:
            return import_csv(st, io, c.name, c.file, c.create, c.form);
        case Command::Job::CHECK: {
            std::string base;
            if (!c.name.empty()) {
                base = base_of(c.name);
                if (!st.exists(Store::ind(base)))
                    throw Failure{BAD_INPUT, "no hay una base " + c.name + " en esta carpeta"};
            }
            return check_bases(st, io, base);
        }
        default:
            return 0;
        }
    } catch (Failure& f) {
        io.say(f.message);
        return f.status;
    } catch (BasicError& e) {
        io.say(cause(e.code));
        return FAILED;
    }
}

}  // namespace cli
