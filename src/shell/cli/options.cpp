/*
 * Turns argv into a Command or a usage error. Help and version are settled by direct comparison;
 * the rest goes through CLI11 with loose argument counts, and then checks of our own run in order:
 * unknown options, surplus words, the number of jobs, what each job needs. The first check that
 * fails gives the message, and past the parser the job is set only when none did.
 */
#include "shell/cli/options.h"

#include <CLI/CLI.hpp>
#include <cstring>
#include <vector>

namespace cli {

namespace {
bool is(const char* a, const char* s, const char* l) { return std::strcmp(a, s) == 0 || std::strcmp(a, l) == 0; }
}  // namespace

Parsed parse_options(int argc, const char* const* argv) {
    Parsed p;
    Command& c = p.command;
    // The first option decides, as it always has for help and version.
    int first = 1;
    while (first < argc && argv[first][0] != '-') ++first;
    if (first == argc) return p;
    if (is(argv[first], "-h", "--help")) {
        c.job = Command::Job::HELP;
        return p;
    }
    if (is(argv[first], "-V", "--version")) {
        c.job = Command::Job::VERSION;
        return p;
    }

    CLI::App app("zorante");
    // Called without arguments, this removes CLI11's own help flag, so a -h after another option
    // is left over and refused: "--list -h" gives "opcion desconocida: -h".
    app.set_help_flag();
    // Unknown words are then kept for app.remaining() instead of making the parse throw.
    app.allow_extras();
    bool list = false;
    std::vector<std::string> exp, imp, chk;
    std::string format;
    app.add_flag("--list", list);
    // Each takes the words up to the next option; how many it needs is checked
    // below, so that a missing or an extra argument gets a message of ours.
    constexpr int ANY = CLI::detail::expected_max_vector_size;
    auto* e = app.add_option("--export", exp)->expected(0, ANY);
    auto* i = app.add_option("--import", imp)->expected(0, ANY);
    auto* k = app.add_option("--check", chk)->expected(0, ANY);
    auto* f = app.add_option("--format", format)->expected(0, 1);
    app.add_flag("--create", c.create);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError&) {
        p.error = "argumentos que no se entienden";
        return p;
    }
    std::vector<std::string> rest = app.remaining();
    // Words past what an option takes are extra.
    auto extra = [&](std::vector<std::string>& v, size_t takes) {
        // Only the first surplus word is kept, enough for the message: "--export A B C" puts B at
        // the front of rest.
        if (v.size() > takes) rest.insert(rest.begin(), v[takes]);
    };
    extra(exp, 1);
    extra(imp, 2);
    extra(chk, 1);
    // Unknown options are looked for before surplus words, so "--export A B --foo" complains of
    // --foo and not of B.
    for (const std::string& r : rest)
        if (!r.empty() && r[0] == '-') {
            p.error = "opcion desconocida: " + r;
            return p;
        }
    if (!rest.empty()) {
        p.error = "argumento de mas: " + rest.front();
        return p;
    }
    const int jobs = list + static_cast<int>(e->count() > 0) + static_cast<int>(i->count() > 0) +
                     static_cast<int>(k->count() > 0);
    // The order decides which message wins: "--list --format xml" is told that --format goes with
    // --export, and the value xml is not looked at.
    if (jobs == 0) p.error = "falta --list, --export, --import o --check";
    else if (jobs > 1) p.error = "--list, --export, --import y --check van de a una";
    else if (e->count() > 0 && (exp.empty() || exp[0].empty())) p.error = "--export necesita el NOMBRE de la base";
    else if (i->count() > 0 && (imp.size() != 2 || imp[0].empty() || imp[1].empty())) p.error = "--import necesita el NOMBRE de la base y el ARCHIVO";
    else if (f->count() > 0 && e->count() == 0) p.error = "--format va con --export";
    else if (f->count() > 0 && format != "csv" && format != "json") p.error = "--format es csv o json";
    else if (c.create && i->count() == 0) p.error = "--create va con --import";
    if (!p.error.empty()) return p;
    if (list) c.job = Command::Job::LIST;
    if (e->count() > 0) {
        c.job = Command::Job::EXPORT;
        c.name = exp[0];
        // Without --format the text stays empty, so json is false and the export is CSV.
        c.json = format == "json";
    }
    if (i->count() > 0) {
        c.job = Command::Job::IMPORT;
        c.name = imp[0];
        c.file = imp[1];
    }
    if (k->count() > 0) {
        c.job = Command::Job::CHECK;
        // A missing name is no error for this job; run_command then passes an empty base on.
        c.name = chk.empty() ? "" : chk[0];
    }
    return p;
}

}  // namespace cli
