// The import over arbitrary bytes as its CSV file, into a database of 1 to 14
// fields or into a new one (--create): bad input leaves the files as they were; a
// file that is taken comes out of the export and goes in again to the same data
// file, byte for byte.
#include <string>

#include "dbfile/dbfiles.h"
#include "fuzz_rig.h"
#include "shell/cli/run.h"
#include "shell/cli/store.h"

namespace {
// The command's exit status; what it wrote to standard output in out.
int run(const std::string& dir, std::vector<std::string> args, std::string& out) {
    cli::Io io;
    io.dir = dir;
    io.out = [&](std::string_view s) { out += s; };
    io.say = [](const std::string&) {};
    cli::Command c;
    c.job = args[0] == "--export" ? cli::Command::Job::EXPORT : cli::Command::Job::IMPORT;
    c.name = args[1];
    if (args.size() > 2) c.file = args[2];
    c.create = args.size() > 3;
    cli::Store st(dir);
    return cli::run_command(c, io, st);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // First byte: the fields of FUZZ (1..14), or 0: a new database made from the header.
    const int fields = data[0] % 15;
    FuzzRig r;
    const std::string dir = r.s.pc.files.dir();
    std::vector<std::string> names = {""};
    for (int k = 1; k <= fields; ++k) names.push_back(std::string(1, static_cast<char>('A' + k - 1)));
    if (fields > 0) dbfile::write_definition(r.s.pc.files, "FUZZ.IND", "NO_HAY", names);
    r.write("IN.CSV", bytes(data + 1, size - 1));
    const std::string ind = r.read("FUZZ.IND"), bdd = r.read("FUZZ.BDD");

    std::string out;
    const int status = fields > 0 ? run(dir, {"--import", "FUZZ", dir + "/IN.CSV"}, out)
                                  : run(dir, {"--import", "FUZZ", dir + "/IN.CSV", "--create"}, out);
    fuzz_check(status == 0 || status == 2, "an import failed on a sound disk");
    if (status == 2) {
        fuzz_check(r.read("FUZZ.IND") == ind && r.read("FUZZ.BDD") == bdd, "bad input changed the files");
        return 0;
    }
    out.clear();
    fuzz_check(run(dir, {"--export", "FUZZ"}, out) == 0, "an imported database did not export");
    r.write("OUT.CSV", out);
    std::string none;
    fuzz_check(run(dir, {"--import", "COPIA", dir + "/OUT.CSV", "--create"}, none) == 0,
               "an export did not import");
    fuzz_check(r.read("COPIA.BDD") == r.read("FUZZ.BDD"), "the round trip changed the records");
    return 0;
}
