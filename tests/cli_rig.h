#pragma once
// The command line's commands on a folder of the test's own: databases made as the
// program makes them, the options as typed after the program's name, and what the
// command wrote to standard output and standard error.
#include <optional>
#include <string>
#include <vector>

#include "db_rig.h"
#include "shell/cli/io.h"
#include "shell/cli/options.h"
#include "shell/cli/run.h"
#include "shell/cli/store.h"

struct CliRig : DbRig {
    std::string out;                       // standard output
    std::vector<std::string> said;         // standard error, a message a line
    std::optional<std::string> password;   // ZORANTE_PASSWORD
    std::optional<std::string> typed;      // what the terminal answers (nullopt: none)
    std::vector<std::string> asked;        // the prompts shown on the terminal

    cli::Io io() {
        cli::Io io;
        io.dir = dir;
        io.out = [this](std::string_view s) { out += s; };
        io.say = [this](const std::string& m) { said.push_back(m); };
        io.ask = [this](const std::string& prompt) {
            asked.push_back(prompt);
            return typed;
        };
        io.password = password;
        return io;
    }
    // The options as typed; the exit status. A store of the caller's lets a test
    // make its disk fail.
    int cli(const std::vector<std::string>& args, cli::Store* st = nullptr) {
        out.clear();
        said.clear();
        std::vector<const char*> argv = {"zorante"};
        for (const std::string& a : args) argv.push_back(a.c_str());
        const cli::Parsed p = cli::parse_options(static_cast<int>(argv.size()), argv.data());
        if (!p.error.empty()) {
            said.push_back(p.error);
            return 2;
        }
        cli::Io i = io();
        return st ? cli::run_command(p.command, i, *st) : cli::run_command(p.command, i);
    }
    // The last message, "" when none.
    std::string message() const { return said.empty() ? "" : said.back(); }
    // A file of the folder by its full path, for FILE arguments.
    std::string put(const std::string& name, const std::string& bytes) {
        write_file(name, bytes);
        return dir + "/" + name;
    }
};
