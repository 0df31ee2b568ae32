// The options of the command line: which command a line gives, and the usage
// errors, none of which starts the full-screen program.
#include <gtest/gtest.h>

#include "shell/cli/options.h"

namespace {
using Job = cli::Command::Job;

// Runs the parser on a line given without the program's name. The pointers in argv borrow the
// strings of args, so args must stay alive and unchanged during the call.
cli::Parsed parse(const std::vector<std::string>& args) {
    // Slot 0 holds the program's name, as in main, so an empty args still gives a count of 1.
    std::vector<const char*> argv = {"zorante"};
    // By reference: a copy made for each turn would die with it and leave its pointer dangling.
    for (const std::string& a : args) argv.push_back(a.c_str());
    // No null pointer closes the array; the count alone tells where it ends.
    return cli::parse_options(static_cast<int>(argv.size()), argv.data());
}
}  // namespace

TEST(CliOptions, Commands) {
    // The rows fill these members by position, so swapping name with file, or json with create,
    // would still compile.
    struct Case {
        std::vector<std::string> args;
        Job job;
        std::string name, file;
        bool json, create;
    };
    // An option may come before the command it belongs to, as --format and --create do here. json
    // is false both for csv and when no format is given.
    const Case cases[] = {
        {{}, Job::SCREEN, "", "", false, false},
        {{"/C"}, Job::SCREEN, "", "", false, false},
        {{"/B2JUAN", "PEREZ"}, Job::SCREEN, "", "", false, false},
        {{"--help"}, Job::HELP, "", "", false, false},
        {{"/B2", "-h", "--list"}, Job::HELP, "", "", false, false},   // the first option decides
        {{"-V"}, Job::VERSION, "", "", false, false},
        {{"--list"}, Job::LIST, "", "", false, false},
        {{"--export", "amigos"}, Job::EXPORT, "amigos", "", false, false},
        {{"--export=amigos", "--format", "json"}, Job::EXPORT, "amigos", "", true, false},
        {{"--format", "csv", "--export", "A"}, Job::EXPORT, "A", "", false, false},
        {{"--import", "A", "-"}, Job::IMPORT, "A", "-", false, false},
        {{"--create", "--import", "A", "x.csv"}, Job::IMPORT, "A", "x.csv", false, true},
        {{"--check"}, Job::CHECK, "", "", false, false},
        {{"--check", "A"}, Job::CHECK, "A", "", false, false},
    };
    for (const Case& c : cases) {
        const cli::Parsed p = parse(c.args);
        // The row without arguments has no args[0] to show.
        const std::string line = c.args.empty() ? "(none)" : c.args[0];
        // An empty error means the line was accepted. EXPECT, unlike ASSERT, lets the other
        // members and rows be checked after a failure.
        EXPECT_EQ(p.error, "") << line;
        EXPECT_EQ(p.command.job, c.job) << line;
        EXPECT_EQ(p.command.name, c.name) << line;
        EXPECT_EQ(p.command.file, c.file) << line;
        EXPECT_EQ(p.command.json, c.json) << line;
        EXPECT_EQ(p.command.create, c.create) << line;
    }
}

TEST(CliOptions, UsageErrors) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // The message names the argument at fault, wherever it stands: "/B2", "-" complains of the
    // "-", and "/C", "--list" of the "/C". An option is not taken as a missing name: "--export",
    // "--format", "json" still lacks its NOMBRE.
    const Case cases[] = {
        {{"-x"}, "opcion desconocida: -x"},
        {{"/B2", "-"}, "opcion desconocida: -"},
        {{"--lista"}, "opcion desconocida: --lista"},
        {{"--export"}, "--export necesita el NOMBRE de la base"},
        {{"--export", "--format", "json"}, "--export necesita el NOMBRE de la base"},
        {{"--import", "A"}, "--import necesita el NOMBRE de la base y el ARCHIVO"},
        {{"--import"}, "--import necesita el NOMBRE de la base y el ARCHIVO"},
        {{"--import", "A", "b", "c"}, "argumento de mas: c"},
        {{"--list", "A"}, "argumento de mas: A"},
        {{"/C", "--list"}, "argumento de mas: /C"},
        {{"--list", "--check"}, "--list, --export, --import y --check van de a una"},
        {{"--export", "A", "--format", "xml"}, "--format es csv o json"},
        {{"--export", "A", "--format"}, "--format es csv o json"},
        {{"--list", "--format", "csv"}, "--format va con --export"},
        {{"--export", "A", "--create"}, "--create va con --import"},
        {{"--create"}, "falta --list, --export, --import o --check"},
        {{"--list=x"}, "argumentos que no se entienden"},
    };
    // Each row needs at least one argument, because the label reads args[0] unchecked. Only the
    // error text is compared, and in full.
    for (const Case& c : cases) EXPECT_EQ(parse(c.args).error, c.error) << c.args[0];
}
