/*
 * Turns the argument vector into a Parsed, which holds either a filled Command or the text of a
 * usage error. A scan by hand settles help and version from the first option; CLI11 then only
 * gathers the words and counts of each option, and the chains of checks after it decide which job
 * was asked for and whether its arguments fit. The job, name and file are set only once every
 * check has passed, but create and transliterate are bound straight to the Command, so they can be
 * set beside an error.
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
    // Without an option the Command goes back as it was built and with no error; CLI11 never sees
    // such arguments.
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
    // Takes away CLI11's own help option, so that a --help after another option is an unknown one:
    // "--list --help" ends in "opcion desconocida: --help".
    app.set_help_flag();
    // Words and options that CLI11 does not know stay in remaining() instead of raising a
    // ParseError, so the messages below can name them.
    app.allow_extras();
    bool list = false;
    std::vector<std::string> exp, imp, chk;
    std::string format;
    app.add_flag("--list", list);
    // Each takes the words up to the next option; how many it needs is checked
    // below, so that a missing or an extra argument gets a message of ours. A
    // negative maximum is CLI11's "no limit".
    constexpr int ANY = -1;
    auto* e = app.add_option("--export", exp)->expected(0, ANY);
    auto* i = app.add_option("--import", imp)->expected(0, ANY);
    auto* k = app.add_option("--check", chk)->expected(0, ANY);
    auto* f = app.add_option("--format", format)->expected(0, 1);
    app.add_flag("--create", c.create);
    std::string separator, encoding;
    bool excel = false;
    auto* sp = app.add_option("--separator", separator)->expected(0, 1);
    auto* en = app.add_option("--encoding", encoding)->expected(0, 1);
    app.add_flag("--transliterate", c.form.transliterate);
    app.add_flag("--excel", excel);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError&) {
        p.error = "argumentos que no se entienden";
        return p;
    }
    // An unknown option is reported before a surplus word, wherever the two stand.
    std::vector<std::string> rest = app.remaining();
    // Words past what an option takes are extra.
    auto extra = [&](std::vector<std::string>& v, size_t takes) {
        // Only the first surplus word is kept, since one is enough for the message: "--export A B"
        // has takes = 1, so v[1], "B", goes to the front of rest.
        if (v.size() > takes) rest.insert(rest.begin(), v[takes]);
    };
    extra(exp, 1);
    extra(imp, 2);
    extra(chk, 1);
    for (const std::string& r : rest)
        if (!r.empty() && r[0] == '-') {
            p.error = "opcion desconocida: " + r;
            return p;
        }
    if (!rest.empty()) {
        p.error = "argumento de mas: " + rest.front();
        return p;
    }
    // Counts the kinds of job asked for, each as 0 or 1: "--list --check" gives 2 and is refused.
    const int jobs = list + static_cast<int>(e->count() > 0) + static_cast<int>(i->count() > 0) +
                     static_cast<int>(k->count() > 0);
    // The first fault in this order is the one reported. A missing name can show as an empty
    // vector or as an empty string, so both are tested; imp cannot hold more than two words here,
    // as a third was refused above.
    if (jobs == 0) p.error = "falta --list, --export, --import o --check";
    else if (jobs > 1) p.error = "--list, --export, --import y --check van de a una";
    else if (e->count() > 0 && (exp.empty() || exp[0].empty())) p.error = "--export necesita el NOMBRE de la base";
    else if (i->count() > 0 && (imp.size() != 2 || imp[0].empty() || imp[1].empty())) p.error = "--import necesita el NOMBRE de la base y el ARCHIVO";
    else if (f->count() > 0 && e->count() == 0) p.error = "--format va con --export";
    else if (f->count() > 0 && format != "csv" && format != "json") p.error = "--format es csv o json";
    else if (c.create && i->count() == 0) p.error = "--create va con --import";
    // From here on exactly one job is asked for, which the rules for the text options count on.
    if (!p.error.empty()) return p;
    // The text of the CSV: --separator, --encoding, --transliterate and --excel.
    const bool exporting = e->count() > 0, importing = i->count() > 0;
    const bool text_options = sp->count() > 0 || en->count() > 0 || c.form.transliterate || excel;
    if (text_options && !exporting && !importing)
        p.error = "--separator, --encoding, --transliterate y --excel van con --export o --import";
    else if (exporting && format == "json" && (sp->count() > 0 || en->count() > 0 || excel))
        p.error = "--separator, --encoding y --excel son para CSV; JSON va siempre en UTF-8";
    else if (excel && !exporting) p.error = "--excel va con --export";
    else if (excel && (sp->count() > 0 || en->count() > 0))
        p.error = "--excel ya es --separator ';' --encoding windows-1252";
    if (!p.error.empty()) return p;
    if (sp->count() > 0) {
        // A tab can come as the two characters backslash and t, which a shell passes on unchanged
        // within quotes, as a real tab, or as the word. No word at all is an empty string and
        // falls to the error.
        if (separator == "," || separator == "comma") c.form.separator = ',';
        else if (separator == ";" || separator == "semicolon") c.form.separator = ';';
        else if (separator == "\\t" || separator == "\t" || separator == "tab") c.form.separator = '\t';
        else p.error = "--separator es ',', ';' o '\\t' (tabulador)";
    }
    if (en->count() > 0) {
        // An encoding option gets this far only with an export or an import, and both refuse an
        // unknown name, so named holds a value when the last branch reads it. There an import with
        // utf-8-bom becomes plain UTF8.
        const auto named = encoding_named(encoding);
        if (exporting && (!named || *named == Encoding::LATIN1 || *named == Encoding::CP437))
            p.error = "--encoding con --export es utf-8, utf-8-bom o windows-1252";
        else if (importing && !named)
            p.error = "--encoding con --import es utf-8, windows-1252, latin1 o cp437";
        else c.form.encoding = *named == Encoding::UTF8_BOM && importing ? Encoding::UTF8 : *named;
    }
    // A separator or encoding given beside --excel was refused above, so nothing the user chose is
    // overwritten here.
    if (excel) {
        c.form.separator = ';';
        c.form.encoding = Encoding::CP1252;
    }
    if (!p.error.empty()) return p;
    if (list) c.job = Command::Job::LIST;
    if (e->count() > 0) {
        c.job = Command::Job::EXPORT;
        c.name = exp[0];
        c.json = format == "json";
    }
    if (i->count() > 0) {
        c.job = Command::Job::IMPORT;
        c.name = imp[0];
        c.file = imp[1];
    }
    if (k->count() > 0) {
        c.job = Command::Job::CHECK;
        // The name may be missing for this job only; it is then empty, and run_command skips its
        // test that the database exists.
        c.name = chk.empty() ? "" : chk[0];
    }
    return p;
}

}  // namespace cli
