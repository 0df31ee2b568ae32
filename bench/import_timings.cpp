// The import that bench/import_bench.sh times inside the program, against its peer.
//   import_timings import|byte-layer CSV
// makes GENTE (NOMBRE, NUMERO, no records) in a temporary folder and times, once:
//   import:     zorante --import GENTE CSV, the command line's whole work
//   byte-layer: the same records (made from CSV before the clock starts) added by
//               the byte layer directly: the record writer's blocks, on the device,
//               then the count
// and prints the time ("import_ms 84.9 records 100000").
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dbfile/dbfiles.h"
#include "dbfile/records.h"
#include "platform/dosfiles.h"
#include "shell/cli/io.h"
#include "shell/cli/options.h"
#include "shell/cli/run.h"

#include "stopwatch.h"

namespace fs = std::filesystem;

namespace {

int import(const std::string& dir, const std::string& csv) {
    const char* argv[] = {"zorante", "--import", "GENTE", csv.c_str()};
    int status = -1;
    std::string said;   // shown when the import fails
    const double t = ms([&] {
        const cli::Parsed p = cli::parse_options(4, argv);
        cli::Io io;
        io.dir = dir;
        io.out = [](std::string_view s) { std::fwrite(s.data(), 1, s.size(), stdout); };
        io.say = [&](const std::string& m) { said += m + "\n"; };
        status = cli::run_command(p.command, io);
    });
    if (status != 0) {
        std::fprintf(stderr, "import_timings: %s", said.c_str());
        return 1;
    }
    DosFiles files(dir);
    const float n = dbfile::read_definition(files, "GENTE.IND", "GENTE.BDD").records;
    std::printf("import_ms %.1f records %.0f\n", t, n);
    return 0;
}

int byte_layer(const std::string& dir, const std::string& csv) {
    std::ifstream in(csv);
    std::string line;
    std::getline(in, line);
    std::vector<std::string> recs;
    while (std::getline(in, line)) {
        const size_t comma = line.find(',');
        const std::string f[2] = {line.substr(0, comma), line.substr(comma + 1)};
        recs.push_back(dbfile::make_record(f, 2));
    }
    DosFiles files(dir);
    const double t = ms([&] {
        dbfile::RecordWriter out(files, "GENTE.BDD", 0);
        for (const std::string& rec : recs) out.add(rec);
        out.finish();
        dbfile::write_count(files, "GENTE.IND", static_cast<float>(recs.size()));
    });
    std::printf("byte_layer_ms %.1f records %zu\n", t, recs.size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: import_timings import|byte-layer CSV\n");
        return 2;
    }
    const std::string what = argv[1];
    const std::string csv = fs::absolute(argv[2]).string();
    std::string dir = (fs::temp_directory_path() / "zorante-timings-XXXXXX").string();
    if (!mkdtemp(dir.data())) return 1;
    int status = 2;
    {
        DosFiles files(dir);
        dbfile::write_definition(files, "GENTE.IND", dbfile::NOKEY, {"", "NOMBRE", "NUMERO"});
    }
    if (what == "import") status = import(dir, csv);
    else if (what == "byte-layer") status = byte_layer(dir, csv);
    else std::fprintf(stderr, "import_timings: unknown operation %s\n", what.c_str());
    fs::remove_all(dir);
    return status;
}
