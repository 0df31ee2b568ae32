// The database operations that the scripts of bench/ time inside the program: the
// real scan, the real renumbering and the real record form on real files, the
// screen in memory.
//   db_timings search|list|delete-first|delete-last|add FOLDER
// copies FOLDER's GENTE.IND and GENTE.BDD into a temporary folder (with
// ZORANTE_BENCH_LINK=1 links them instead, so a search works on the bench's own
// files, already on the device, and a million records are not copied every run;
// a delete moves them there and back, so that its old data file has no other
// name: the delete pays for freeing it, as in the user's folder),
// runs the operation there once and prints its time ("search_ms 14.1 ...").
//   search: field 1 searched for $ZORANTE_BENCH_TEXT (PEREZ when unset)
//   delete-first, delete-last: the way as $ZORANTE_BENCH_WAY says (in-place, anew;
//        the cheaper one when unset)
//   list: the screen listing "4- CONTINUO", up to "PRESIONE UNA TECLA"
//   add: $ZORANTE_BENCH_ADDS records (10) typed into the record form, in a folder
//        that also holds $ZORANTE_BENCH_OTHERS other files (0); always copied
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "database/chosen.h"
#include "database/listing.h"
#include "dbfile/records.h"
#include "database/scan.h"
#include "platform/cp437.h"
#include "platform/fake/fake_face.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "shell/shell.h"
#include "state/sys.h"
#include "state/transfer.h"

#include "stopwatch.h"

namespace fs = std::filesystem;

namespace {

const char* env(const char* name, const char* otherwise) {
    const char* v = std::getenv(name);
    return v && *v ? v : otherwise;
}

constexpr const char* FILES[] = {"GENTE.IND", "GENTE.BDD"};

// move: the files themselves, taken out of from (and given back by give_back), so
// that a delete's old data file has no other name to keep it.
void bring(const fs::path& from, const std::string& dir, bool link, bool move) {
    for (const char* f : FILES) {
        std::error_code ec;
        if (link && move) fs::rename(from / f, fs::path(dir) / f, ec);
        else if (link) fs::create_hard_link(from / f, fs::path(dir) / f, ec);
        if (!link || ec) fs::copy_file(from / f, fs::path(dir) / f);
    }
}

void give_back(const std::string& dir, const fs::path& to) {
    for (const char* f : FILES) {
        std::error_code ec;
        if (!fs::exists(to / f)) fs::rename(fs::path(dir) / f, to / f, ec);
    }
}

// The whole program on the test face: the database chosen, records typed in.
double add(FakeFace& face, Sys& s, int adds) {
    auto line = [&](const std::string& t) { face.type(t).key(key::ENTER); };
    face.key("U").key(key::ENTER).key("A");
    for (int i = 1; i <= adds; ++i) {
        line("agregado " + std::to_string(i));
        line(std::to_string(i));
        face.key("A");
    }
    face.key(key::ESC);
    return ms([&] {
        try {
            RUN(s);
        } catch (ScriptDone&) {
        }
    });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: db_timings search|list|delete-first|delete-last|add FOLDER\n");
        return 2;
    }
    const std::string what = argv[1];
    std::string dir = (fs::temp_directory_path() / "zorante-timings-XXXXXX").string();
    if (!mkdtemp(dir.data())) return 1;
    const bool link = what != "add" && std::string(env("ZORANTE_BENCH_LINK", "0")) == "1";
    const bool move = what.starts_with("delete");
    bring(argv[2], dir, link, move);
    int status = 0;
    {
        FakeFace face;
        Machine pc(face, dir);
        Sys s(pc);
        INSTALLHOTKEYS(s);
        s.st.BASENAME = "GENTE";
        s.st.INDFILE = "GENTE.IND";
        const dbfile::Definition d = LOADDEFINITION(s);
        s.st.NFIELDS = s.st.NITEMS;
        if (what == "search") {
            const std::string text = T(env("ZORANTE_BENCH_TEXT", "PEREZ"));
            const double t = ms([&] { SCANLIST(s, d, 1, text); });
            std::printf("search_ms %.2f matches %.0f records %.0f\n", t, s.st.MATCHCOUNT, s.st.NRECORDS);
        } else if (what == "list") {
            face.key(key::ENTER);   // the key after the listing
            const double t = ms([&] {
                try {
                    SCREENLIST(s, 0);
                } catch (Transfer&) {   // to the database menu, after the key
                }
            });
            std::printf("list_ms %.2f records %.0f\n", t, s.st.NRECORDS);
        } else if (what == "delete-first" || what == "delete-last") {
            const long k = what == "delete-first" ? 1 : static_cast<long>(s.st.NRECORDS);
            const std::string way = env("ZORANTE_BENCH_WAY", "cheaper");
            const dbfile::DeleteWay w = way == "in-place" ? dbfile::DeleteWay::IN_PLACE
                                        : way == "anew"   ? dbfile::DeleteWay::ANEW
                                                          : dbfile::DeleteWay::CHEAPER;
            const double t = ms([&] {
                s.st.NRECORDS = dbfile::delete_record(pc.files, s.st.BASENAME, k, s.st.NRECORDS, w);
            });
            std::printf(what == "delete-first" ? "delete_ms %.2f\n" : "delete_last_ms %.2f\n", t);
        } else if (what == "add") {
            const int others = std::atoi(env("ZORANTE_BENCH_OTHERS", "0"));
            for (int i = 0; i < others; ++i) std::ofstream(dir + "/otro" + std::to_string(i) + ".dat");
            // The folder on the device first: the first flush of the adds would
            // otherwise carry the making of the other files with it.
            ::sync();
            const int adds = std::atoi(env("ZORANTE_BENCH_ADDS", "10"));
            s.st = State{};
            const double t = add(face, s, adds);
            std::printf("add_ms %.2f adds %d others %d\n", t, adds, others);
        } else {
            std::fprintf(stderr, "db_timings: unknown operation %s\n", what.c_str());
            status = 2;
        }
        pc.files.close_all();
        pc.files.unlock_all();
    }
    if (link && move) give_back(dir, argv[2]);
    fs::remove_all(dir);
    return status;
}
