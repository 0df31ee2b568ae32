// The database operations that bench/db_bench.sh times inside the program: the
// real scan and the real renumbering on real files, the screen in memory.
//   db_timings search|delete-first|delete-last FOLDER
// copies FOLDER's GENTE.IND and GENTE.BDD into a temporary folder, runs the
// operation there once and prints its time ("search_ms 14.1 ...").
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "database/chosen.h"
#include "database/records.h"
#include "database/scan.h"
#include "platform/fake/fake_face.h"
#include "platform/machine.h"
#include "state/sys.h"

namespace fs = std::filesystem;

namespace {

template <class F> double ms(F f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: db_timings search|delete-first|delete-last FOLDER\n");
        return 2;
    }
    const std::string what = argv[1];
    std::string dir = (fs::temp_directory_path() / "zorante-timings-XXXXXX").string();
    if (!mkdtemp(dir.data())) return 1;
    for (const char* f : {"GENTE.IND", "GENTE.BDD"})
        fs::copy_file(fs::path(argv[2]) / f, fs::path(dir) / f);
    int status = 0;
    {
        FakeFace face;
        Machine pc(face, dir);
        Sys s(pc);
        s.st.BASENAME = "GENTE";
        s.st.INDFILE = "GENTE.IND";
        LOADDEFINITION(s);
        s.st.NFIELDS = s.st.NITEMS;
        if (what == "search") {
            const double t = ms([&] { SCANLIST(s, 1, "PEREZ"); });
            std::printf("search_ms %.1f matches %.0f records %.0f\n", t, s.st.MATCHCOUNT, s.st.NRECORDS);
        } else if (what == "delete-first" || what == "delete-last") {
            const long k = what == "delete-first" ? 1 : static_cast<long>(s.st.NRECORDS);
            const double t = ms([&] {
                s.st.NRECORDS = dbfile::delete_record(pc.files, s.st.BASENAME, k, s.st.NRECORDS);
            });
            std::printf(what == "delete-first" ? "delete_ms %.1f\n" : "delete_last_ms %.2f\n", t);
        } else {
            std::fprintf(stderr, "db_timings: unknown operation %s\n", what.c_str());
            status = 2;
        }
        pc.files.close_all();
    }
    fs::remove_all(dir);
    return status;
}
