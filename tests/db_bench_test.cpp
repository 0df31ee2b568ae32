// Timings for the scripts of bench/ (not part of the normal run): a search, the
// deletion of the first and of the last record, and added records, over the
// database in $ZORANTE_BENCH_DIR, on the test face.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "database/records.h"
#include "database/scan.h"
#include "db_rig.h"

namespace {
const char* env(const char* name, const char* otherwise) {
    const char* v = std::getenv(name);
    return v && *v ? v : otherwise;
}

// The bench's GENTE files, copied into the rig's folder; with ZORANTE_BENCH_LINK=1
// linked instead: a deletion then works on the bench's own files (already on the
// device), and a database of a million records is not copied for every run.
bool load(DbRig& r) {
    const char* dir = std::getenv("ZORANTE_BENCH_DIR");
    if (!dir) return false;
    const bool link = std::string(env("ZORANTE_BENCH_LINK", "0")) == "1";
    for (const char* f : {"GENTE.IND", "GENTE.BDD"}) {
        std::error_code ec;
        if (link) std::filesystem::create_hard_link(std::string(dir) + "/" + f, r.dir + "/" + f, ec);
        if (!link || ec) std::filesystem::copy_file(std::string(dir) + "/" + f, r.dir + "/" + f);
    }
    r.s.st.BASENAME = "GENTE";
    r.s.st.INDFILE = "GENTE.IND";
    dbfile::read_definition(r.s);
    r.s.st.NFIELDS = r.s.st.NITEMS;
    return true;
}
template <class F> double ms(F f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}
}  // namespace

// Field 1 searched for $ZORANTE_BENCH_TEXT (PEREZ when unset).
TEST(DbBench, DISABLED_Search) {
    DbRig r;
    if (!load(r)) GTEST_SKIP();
    const std::string text = env("ZORANTE_BENCH_TEXT", "PEREZ");
    const double t = ms([&] { SCANLIST(r.s, 1, text); });
    std::printf("search_ms %.2f matches %.0f records %.0f\n", t, r.s.st.MATCHCOUNT, r.s.st.NRECORDS);
}

TEST(DbBench, DISABLED_DeleteFirst) {
    DbRig r;
    if (!load(r)) GTEST_SKIP();
    const double t = ms([&] { dbfile::delete_record(r.s, 1); });
    std::printf("delete_ms %.2f\n", t);
}

TEST(DbBench, DISABLED_DeleteLast) {
    DbRig r;
    if (!load(r)) GTEST_SKIP();
    const long n = static_cast<long>(r.s.st.NRECORDS);
    const double t = ms([&] { dbfile::delete_record(r.s, n); });
    std::printf("delete_last_ms %.2f\n", t);
}

// $ZORANTE_BENCH_ADDS records added through the menu to a copy of GENTE, in a
// folder that also holds $ZORANTE_BENCH_OTHERS other files.
TEST(DbBench, DISABLED_Add) {
    DbRig r;
    const char* dir = std::getenv("ZORANTE_BENCH_DIR");
    if (!dir) GTEST_SKIP();
    for (const char* f : {"GENTE.IND", "GENTE.BDD"})
        std::filesystem::copy_file(std::string(dir) + "/" + f, r.dir + "/" + f);
    const int others = std::atoi(env("ZORANTE_BENCH_OTHERS", "0"));
    for (int i = 0; i < others; ++i) std::ofstream(r.dir + "/otro" + std::to_string(i) + ".dat");
    const int adds = std::atoi(env("ZORANTE_BENCH_ADDS", "10"));
    r.k("U").k(key::ENTER).k("A");
    for (int i = 1; i <= adds; ++i) r.line("agregado " + std::to_string(i)).line(std::to_string(i)).k("A");
    r.k(key::ESC);
    const double t = ms([&] { r.go(); });
    EXPECT_TRUE(r.shows("MENU PRINCIPAL")) << r.text();
    std::printf("add_ms %.2f adds %d others %d\n", t, adds, others);
}
