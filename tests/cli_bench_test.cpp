// Timings for bench/import_bench.sh (not part of the normal run): the records of
// $ZORANTE_BENCH_DIR/gente.csv imported into an empty database, against the same
// records added by the byte layer directly (written in blocks, put on the device,
// then the count), each in a folder of its own.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "cli_rig.h"

namespace {
const char* source() { return std::getenv("ZORANTE_BENCH_DIR"); }

template <class F> double ms(F f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}
}  // namespace

TEST(CliBench, DISABLED_Import) {
    if (!source()) GTEST_SKIP();
    CliRig r;
    r.make("GENTE", "NO_HAY", {"NOMBRE", "NUMERO"});
    const std::string csv = std::string(source()) + "/gente.csv";
    int status = -1;
    const double t = ms([&] { status = r.cli({"--import", "GENTE", csv}); });
    ASSERT_EQ(status, 0) << r.message();
    std::printf("import_ms %.1f records %.0f\n", t, r.count("GENTE.IND"));
}

TEST(CliBench, DISABLED_ByteLayer) {
    if (!source()) GTEST_SKIP();
    CliRig r;
    r.make("GENTE", "NO_HAY", {"NOMBRE", "NUMERO"});
    // The same records, made before the clock starts.
    std::ifstream in(std::string(source()) + "/gente.csv");
    std::string line;
    std::getline(in, line);
    std::vector<std::string> recs;
    while (std::getline(in, line)) {
        const size_t comma = line.find(',');
        recs.push_back(cli::Store::record({line.substr(0, comma), line.substr(comma + 1)}));
    }
    cli::Store st(r.dir);
    const double t = ms([&] {
        cli::Store::Appender out(st, "GENTE", 0);
        for (const std::string& rec : recs) out.add(rec);
        out.finish();
        st.set_count("GENTE", static_cast<long>(recs.size()));
    });
    std::printf("byte_layer_ms %.1f records %zu\n", t, recs.size());
}
