// Timings for bench/db_bench.sh (not part of the normal run): a search and the
// deletion of the first and of the last record of the database in
// $ZORANTE_BENCH_DIR, on the test face.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "database/records.h"
#include "database/scan.h"
#include "db_rig.h"

namespace {
bool load(DbRig& r) {
    const char* dir = std::getenv("ZORANTE_BENCH_DIR");
    if (!dir) return false;
    for (const char* f : {"GENTE.IND", "GENTE.BDD"})
        std::filesystem::copy_file(std::string(dir) + "/" + f, r.dir + "/" + f);
    r.s.st.BASENAME = "GENTE";
    r.s.st.INDFILE = "GENTE.IND";
    LOADDEFINITION(r.s);
    r.s.st.NFIELDS = r.s.st.NITEMS;
    return true;
}
template <class F> double ms(F f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}
}  // namespace

TEST(DbBench, DISABLED_Search) {
    DbRig r;
    if (!load(r)) GTEST_SKIP();
    const double t = ms([&] { SCANLIST(r.s, 1, "PEREZ"); });
    std::printf("search_ms %.1f matches %.0f records %.0f\n", t, r.s.st.MATCHCOUNT, r.s.st.NRECORDS);
}

TEST(DbBench, DISABLED_DeleteFirst) {
    DbRig r;
    if (!load(r)) GTEST_SKIP();
    const double t = ms([&] { r.s.st.NRECORDS = dbfile::delete_record(r.pc.files, r.s.st.BASENAME, 1, r.s.st.NRECORDS); });
    std::printf("delete_ms %.1f\n", t);
}

TEST(DbBench, DISABLED_DeleteLast) {
    DbRig r;
    if (!load(r)) GTEST_SKIP();
    const long n = static_cast<long>(r.s.st.NRECORDS);
    const double t = ms([&] { r.s.st.NRECORDS = dbfile::delete_record(r.pc.files, r.s.st.BASENAME, n, r.s.st.NRECORDS); });
    std::printf("delete_last_ms %.2f\n", t);
}
