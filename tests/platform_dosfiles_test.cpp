#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <cerrno>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/basic_error.h"
#include "platform/cp437.h"
#include "rig.h"

TEST(PlatformDosFiles, NamesDosRefusesAreError64AndNeverTouchTheDisk) {
    Rig rig;
    DosFiles& f = rig.pc.files;
    for (const char* bad : {"../X", "A/B", "TOOLONGNAME.IND", "..", ".", "", "A.B.C", "A B.IND",
                            "*.IND", "A?.IND", "X.INDX", "\x01X", "A:B", "A\\B", "/etc/passwd"}) {
        EXPECT_EQ(code_of([&] { f.open(bad, 128); }), 64) << bad;
        EXPECT_EQ(code_of([&] { f.remove(bad); }), 64) << bad;
        EXPECT_FALSE(f.exists(bad)) << bad;
    }
    EXPECT_EQ(f.open_count(), 0);
    EXPECT_TRUE(std::filesystem::is_empty(rig.dir));
    EXPECT_FALSE(std::filesystem::exists("/tmp/X"));
    // What DOS allows, including the PC's own letters.
    for (const char* good : {"A", "ABCDEFGH.XYZ", "!#$%&'()", "@^_`{}~-.1", "a.", "12345678"}) {
        EXPECT_EQ(code_of([&] { f.close(f.open(good, 16)); }), 0) << good;
    }
    f.close(f.open(T("AÑO.bdd"), 16));
    EXPECT_TRUE(std::filesystem::exists(rig.dir + "/AÑO.BDD"));
    EXPECT_TRUE(f.exists(T("año.BDD")));   // ñ folds to Ñ as on DOS
    EXPECT_TRUE(std::filesystem::exists(rig.dir + "/A"));   // "a." is "A"
}

TEST(PlatformDosFiles, ExistingFilesAreFoundInAnyCaseAndNewOnesMadeInCapitals) {
    Rig rig;
    DosFiles& f = rig.pc.files;
    rig.write_file("agenda.ind", "abc");
    int n = f.open("AGENDA.IND", 128);
    EXPECT_EQ(f.length(n), 3);
    f.put(n, 1, "XY");
    f.close(n);
    EXPECT_EQ(rig.file("agenda.ind"), "XYc");
    EXPECT_FALSE(std::filesystem::exists(rig.dir + "/AGENDA.IND"));
    f.close(f.open("nuevo.bdd", 560));
    EXPECT_TRUE(std::filesystem::exists(rig.dir + "/NUEVO.BDD"));
    EXPECT_EQ(*f.read_all("Agenda.Ind"), "XYc");
    EXPECT_FALSE(f.read_all("NADA.TXT").has_value());
    f.remove("AGENDA.ind");
    EXPECT_FALSE(std::filesystem::exists(rig.dir + "/agenda.ind"));
    f.remove("AGENDA.IND");                 // missing is no error

    std::filesystem::create_directory(rig.dir + "/CARPETA.IND");
    EXPECT_FALSE(f.exists("CARPETA.IND"));
    EXPECT_FALSE(f.exists("NADA.IND"));
    EXPECT_TRUE(f.exists(std::string("NUEVO.BDD\0", 10)));  // callers end names with NUL
    EXPECT_EQ(code_of([&] { f.open("CARPETA.IND", 128); }), 75);
    EXPECT_FALSE(f.read_all("CARPETA.IND").has_value());
}

TEST(PlatformDosFiles, SlotsReadZerosPastTheEndAndWriteOnlyTheValue) {
    Rig rig;
    DosFiles& f = rig.pc.files;
    int n = f.open("BASE.IND", 128);
    EXPECT_EQ(f.length(n), 0);
    EXPECT_EQ(f.get(n, 3, 4), std::string(4, '\0'));   // beyond the end: zeros, no error
    f.put(n, 2, std::string("\x00\x00\x80\x3f", 4));
    EXPECT_EQ(f.length(n), 132);
    f.put(n, 1, std::string("\x06\x00NO_HAY", 8));
    f.put(n, 2, "Z");                                  // only the value's bytes change
    EXPECT_EQ(f.get(n, 2, 4), std::string("Z\x00\x80\x3f", 4));
    EXPECT_EQ(f.get(n, 2, 6), std::string("Z\x00\x80\x3f\x00\x00", 6));  // half past the end
    f.flush(n);
    f.close(n);
    const std::string disk = rig.file("BASE.IND");
    ASSERT_EQ(disk.size(), 132u);
    EXPECT_EQ(disk.substr(0, 8), std::string("\x06\x00NO_HAY", 8));
    EXPECT_EQ(disk.substr(8, 120), std::string(120, '\0'));

    n = f.open("BASE.IND", 128);
    EXPECT_EQ(code_of([&] { f.get(n, 0, 4); }), 63);
    EXPECT_EQ(code_of([&] { f.put(n, -1, "A"); }), 63);
    EXPECT_EQ(code_of([&] { f.get(n, 0x7fffffffffffffffL, 4); }), 63);
    EXPECT_EQ(code_of([&] { f.put(n, 1, std::string(129, 'x')); }), 50);
    EXPECT_EQ(code_of([&] { f.get(99, 1, 4); }), 52);
    EXPECT_EQ(rig.file("BASE.IND"), disk);
    f.close_all();
    EXPECT_EQ(f.open_count(), 0);
}

TEST(PlatformDosFiles, AReusedBufferReadsAsAFreshOne) {
    Rig rig;
    DosFiles& f = rig.pc.files;
    rig.write_file("DATOS.BDD", "abcdefghij");
    const int n = f.open("DATOS.BDD", 8);
    std::string buf(20, 'x');                          // left over from an earlier read
    f.get_into(n, 1, 8, buf);
    EXPECT_EQ(buf, "abcdefgh");
    f.get_into(n, 2, 8, buf);                          // past the end: zeros, not old bytes
    EXPECT_EQ(buf, std::string("ij\0\0\0\0\0\0", 8));
    f.get_into(n, 3, 8, buf);
    EXPECT_EQ(buf, std::string(8, '\0'));
    EXPECT_EQ(f.get(n, 2, 3), std::string("ij\0", 3));
    EXPECT_EQ(code_of([&] { f.get_into(n, 0, 8, buf); }), 63);
    EXPECT_EQ(code_of([&] { f.get_into(n, 1, 9, buf); }), 50);
}

// Names are kept from the last scan of the folder, so opening a file costs the
// same whatever else the folder holds; what another program does there is seen.
TEST(PlatformDosFiles, KeptNamesFollowWhatAnotherProgramDoes) {
    namespace fs = std::filesystem;
    Rig rig;
    DosFiles& f = rig.pc.files;
    FaultLayer& faults = rig.faults;
    for (int i = 0; i < 200; ++i) rig.write_file("otro" + std::to_string(i) + ".dat", "");
    rig.write_file("gente.ind", "uno");
    f.close(f.open("GENTE.IND", 128));
    const int scans = faults.scans();
    for (int i = 0; i < 5; ++i) {
        f.close(f.open("GENTE.IND", 128));
        EXPECT_TRUE(f.exists("gente.IND"));
        EXPECT_EQ(f.read_all("GENTE.IND"), "uno");
    }
    EXPECT_EQ(faults.scans(), scans);                       // known names: no scan
    // Made by another program: found, in its case.
    rig.write_file("nueva.ind", "dos");
    EXPECT_TRUE(f.exists("NUEVA.IND"));
    EXPECT_EQ(f.read_all("NUEVA.IND"), "dos");
    // Renamed and replaced by another program: the file now under the name.
    fs::rename(rig.dir + "/gente.ind", rig.dir + "/GENTE.IND");
    EXPECT_EQ(f.read_all("GENTE.IND"), "uno");
    rig.write_file("gente.tmp", "tres");
    fs::rename(rig.dir + "/gente.tmp", rig.dir + "/GENTE.IND");
    int n = f.open("gente.ind", 128);
    EXPECT_EQ(f.get(n, 1, 4), std::string("tres", 4));
    f.close(n);
    // Removed by another program: gone, and made again in capitals when opened.
    fs::remove(rig.dir + "/GENTE.IND");
    EXPECT_FALSE(f.exists("GENTE.IND"));
    EXPECT_EQ(f.read_all("GENTE.IND"), std::nullopt);
    fs::remove(rig.dir + "/nueva.ind");
    f.close(f.open("NUEVA.IND", 128));
    EXPECT_TRUE(fs::exists(rig.dir + "/NUEVA.IND"));
    EXPECT_FALSE(fs::exists(rig.dir + "/nueva.ind"));
    // What this program removes or renames is known at once.
    f.remove("NUEVA.IND");
    EXPECT_FALSE(f.exists("NUEVA.IND"));
    rig.write_file("A.TMP", "cuatro");
    f.replace("A.TMP", "gente.ind");
    EXPECT_EQ(f.read_all("GENTE.IND"), "cuatro");
    EXPECT_FALSE(f.exists("A.TMP"));
}

TEST(PlatformDosFiles, SearchMatchesAsDosDoesInSortedOrder) {
    Rig rig;
    for (const char* name : {"zeta.ind", "ALFA.IND", "Beta.Ind", "X.INDX", "GAMA.BDD", "NOEXT",
                             "con espacio.ind", "dos.puntos.ind", "LARGONOMBRE.IND"})
        rig.write_file(name, "12345");
    std::filesystem::create_directory(rig.dir + "/DIR.IND");
    DosFiles& f = rig.pc.files;
    auto all = [&](const std::string& pattern, int attrs = 0) {
        std::string out;
        for (int r = f.find_first(pattern, attrs); r == 0; r = f.find_next()) out += f.found_name() + " ";
        return out;
    };
    EXPECT_EQ(all("*.IND"), "ALFA.IND BETA.IND ZETA.IND ");
    EXPECT_EQ(all(std::string("*.ind\0", 6)), "ALFA.IND BETA.IND ZETA.IND ");
    EXPECT_EQ(all("*.IND", 0x10), "ALFA.IND BETA.IND DIR.IND ZETA.IND ");
    EXPECT_EQ(all("?ETA.*"), "BETA.IND ZETA.IND ");
    EXPECT_EQ(all("*"), "NOEXT ");                      // no extension in the pattern: none in the name
    EXPECT_EQ(all("*.*"), "ALFA.IND BETA.IND GAMA.BDD NOEXT ZETA.IND ");
    EXPECT_EQ(all("A*XYZ.IND"), "ALFA.IND ");           // DOS ignores what follows a *

    EXPECT_EQ(f.find_first("BETA.IND", 0), 0);
    const std::string& rec = f.search_record();
    ASSERT_EQ(rec.size(), 43u);
    EXPECT_EQ(rec.substr(30, 9), std::string("BETA.IND\0", 9));
    EXPECT_EQ(rec.substr(26, 4), std::string("\x05\x00\x00\x00", 4));
    EXPECT_EQ(rec[21], 0x20);
    EXPECT_EQ(f.find_next(), 18);
    EXPECT_EQ(f.find_first("*.XYZ", 0), 2);
    EXPECT_EQ(f.found_name(), "BETA.IND");              // the record keeps the last find
    EXPECT_EQ(f.find_first("", 0), -1);
    EXPECT_EQ(f.find_first(std::string("\0", 1), 0), -1);
    EXPECT_EQ(f.find_first("../*.IND", 0), 3);
    EXPECT_EQ(f.find_first("A B.*", 0), 2);
}

TEST(PlatformDosFiles, InjectedFaultsRaiseTheMappedNumbers) {
    Rig rig;
    DosFiles& f = rig.pc.files;
    FaultLayer& faults = rig.faults;
    int n = f.open("DATOS.BDD", 560);
    f.put(n, 1, std::string(560, 'A'));
    faults.fail_op(2, ENOSPC);                     // the get passes, the put fails
    EXPECT_EQ(f.get(n, 1, 3), "AAA");
    EXPECT_EQ(code_of([&] { f.put(n, 2, std::string(560, 'B')); }), 61);
    EXPECT_EQ(f.length(n), 560);              // one fault only
    struct { int err, code; } cases[] = {
        {ENOSPC, 61}, {EDQUOT, 61}, {ENOENT, 53}, {EACCES, 70}, {EPERM, 70}, {EROFS, 70},
        {EFBIG, 61}, {EMFILE, 67}, {ENFILE, 67}, {EIO, 57}, {ENAMETOOLONG, 64}, {EINVAL, 64}, {ENOTDIR, 76},
        {EISDIR, 75}, {EBUSY, 75},
    };
    for (auto& c : cases) {
        EXPECT_EQ(DosFiles::error_number(c.err), c.code) << c.err;
        faults.fail_op(1, c.err);
        EXPECT_EQ(code_of([&] { f.flush(n); }), c.code) << c.err;
    }
    faults.fail_op(1, EACCES);
    EXPECT_EQ(code_of([&] { f.open("OTRO.BDD", 560); }), 70);
    EXPECT_FALSE(std::filesystem::exists(rig.dir + "/OTRO.BDD"));
    EXPECT_EQ(f.open_count(), 1);
}

TEST(PlatformDosFiles, AWriteTheDiskTakesOnlyInPartIsDiskFull) {
    Rig rig;
    DosFiles& f = rig.pc.files;
    int n = f.open("DATOS.BDD", 560);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    f.put(n, 1, std::string(560, 'A'));
    const int code = code_of([&] { f.put(n, 2, std::string(560, 'B')); });
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_EQ(code, 61);
    EXPECT_EQ(rig.file("DATOS.BDD"), std::string(560, 'A') + std::string(440, 'B'));
}

TEST(PlatformDosFiles, DevicesAreNoFiles) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP();
    Rig rig;
    std::filesystem::create_symlink("/dev/full", rig.dir + "/LLENO.BDD");
    // Not a regular file: refused before anything is read or written.
    EXPECT_EQ(code_of([&] { rig.pc.files.open("LLENO.BDD", 560); }), 75);
    EXPECT_FALSE(rig.pc.files.exists("LLENO.BDD"));
}

TEST(PlatformDosFiles, ADirectoryThatCannotBeReadIsAnErrorNeverAMissingFile) {
    Rig rig;
    DosFiles& f = rig.pc.files;
    FaultLayer& faults = rig.faults;
    rig.write_file("agenda.ind", "abc");
    const int ops = faults.ops();
    const struct {
        const char* what;
        std::function<void()> call;
    } calls[] = {
        {"open", [&] { f.open("AGENDA.IND", 128); }},
        {"exists", [&] { f.exists("AGENDA.IND"); }},
        {"read_all", [&] { f.read_all("AGENDA.IND"); }},
        {"remove", [&] { f.remove("AGENDA.IND"); }},
        {"find_first", [&] { f.find_first("*.IND", 0); }},
    };
    for (auto& c : calls) {
        faults.fail_scan(1, EIO);   // an I/O error on a USB stick
        EXPECT_EQ(code_of(c.call), 57) << c.what;
    }
    // Nothing was made beside the lower-case file, nothing removed.
    EXPECT_EQ(rig.names(), std::vector<std::string>{"agenda.ind"});
    EXPECT_EQ(rig.file("agenda.ind"), "abc");
    EXPECT_EQ(f.open_count(), 0);
    EXPECT_EQ(faults.ops() - ops, 2);   // a scan is no operation: only open and remove counted

    // One fault is one scan; a lasting one stays.
    EXPECT_TRUE(f.exists("AGENDA.IND"));
    faults.fail_scan(2, EACCES, true);
    EXPECT_EQ(f.find_first("*.IND", 0), 0);
    EXPECT_EQ(code_of([&] { f.exists("AGENDA.IND"); }), 70);
    EXPECT_EQ(code_of([&] { f.find_first("*.IND", 0); }), 70);

    // A directory that is gone is a path not found, for every call.
    DosFiles gone(rig.dir + "/NADA");
    EXPECT_EQ(code_of([&] { gone.open("A.IND", 128); }), 76);
    EXPECT_EQ(code_of([&] { gone.exists("A.IND"); }), 76);
    EXPECT_EQ(code_of([&] { gone.find_first("*.IND", 0); }), 76);
    EXPECT_FALSE(std::filesystem::exists(rig.dir + "/NADA"));
}

// A folder of data with links in it, and a file beside it that no link may reach.
struct LinkedFolder {
    Rig rig;
    std::string data = rig.dir + "/datos";
    std::string outside = rig.dir + "/FUERA.TXT";
    LinkedFolder() {
        namespace fs = std::filesystem;
        fs::create_directory(data);
        rig.write_file("FUERA.TXT", "secreto");
        rig.write_file("datos/REAL.IND", "abc");
        fs::create_symlink(outside, data + "/NUEVA.IND");               // out, absolute
        fs::create_symlink("../FUERA.TXT", data + "/INDICE.VLX");        // out, relative
        fs::create_symlink(rig.dir + "/NUEVO.TXT", data + "/HUECO.IND");  // out, to nothing
        fs::create_symlink("REAL.IND", data + "/ALIAS.IND");             // inside
        fs::create_symlink("LAZO.IND", data + "/LAZO.IND");              // a loop
    }
};

TEST(PlatformDosFiles, ALinkNeverLeadsOutOfTheDirectory) {
    LinkedFolder lf;
    DosFiles f(lf.data);
    for (const char* name : {"NUEVA.IND", "indice.vlx", "HUECO.IND", "LAZO.IND"}) {
        EXPECT_EQ(code_of([&] { f.open(name, 40); }), 75) << name;
        EXPECT_FALSE(f.exists(name)) << name;
        EXPECT_EQ(code_of([&] { f.read_all(name); }), 75) << name;
    }
    EXPECT_EQ(f.open_count(), 0);
    EXPECT_EQ(lf.rig.file("FUERA.TXT"), "secreto");
    EXPECT_FALSE(std::filesystem::exists(lf.rig.dir + "/NUEVO.TXT"));
    // The search lists what lies inside, links to it included.
    std::string found;
    for (int r = f.find_first("*.*", 0); r == 0; r = f.find_next()) found += f.found_name() + " ";
    EXPECT_EQ(found, "ALIAS.IND REAL.IND ");
    // A link to a file of the folder works as that file.
    const int n = f.open("ALIAS.IND", 3);
    f.put(n, 1, "XYZ");
    f.close(n);
    EXPECT_EQ(lf.rig.file("datos/REAL.IND"), "XYZ");
    EXPECT_TRUE(f.exists("alias.ind"));
    EXPECT_EQ(*f.read_all("ALIAS.IND"), "XYZ");
    // Removing a link removes the link.
    f.remove("NUEVA.IND");
    EXPECT_FALSE(std::filesystem::is_symlink(lf.data + "/NUEVA.IND"));
    EXPECT_EQ(lf.rig.file("FUERA.TXT"), "secreto");
}

// A file that must be there: opened when it is, and nothing made or counted when
// exists() would say there is none.
TEST(PlatformDosFiles, OpenExistingOpensOnlyWhatExistsSays) {
    LinkedFolder lf;
    FaultLayer faults;
    DosFiles f(lf.data, faults.calls());
    std::filesystem::create_directory(lf.data + "/CARPETA.IND");
    ASSERT_EQ(mkfifo((lf.data + "/TUBO.IND").c_str(), 0600), 0);
    for (const char* name : {"NADA.IND", "NUEVA.IND", "HUECO.IND", "LAZO.IND", "CARPETA.IND",
                             "TUBO.IND", "MAL/NOMBRE", ""}) {
        const int ops = faults.ops();
        EXPECT_EQ(f.open_existing(name, 128), -1) << name;
        EXPECT_EQ(faults.ops(), ops) << name;
        EXPECT_FALSE(f.exists(name)) << name;
    }
    EXPECT_EQ(f.open_count(), 0);
    EXPECT_FALSE(std::filesystem::exists(lf.data + "/NADA.IND"));
    EXPECT_FALSE(std::filesystem::exists(lf.rig.dir + "/NUEVO.TXT"));
    for (const char* name : {"real.ind", "ALIAS.IND"}) {
        const int ops = faults.ops();
        const int n = f.open_existing(name, 3);
        ASSERT_GE(n, 1) << name;
        EXPECT_EQ(faults.ops(), ops + 1) << name;
        EXPECT_EQ(f.get(n, 1, 3), "abc") << name;
        f.close(n);
    }
    faults.fail_op(1, EIO);   // an operation like open(): its fault comes first
    EXPECT_EQ(code_of([&] { f.open_existing("REAL.IND", 3); }), 57);
    EXPECT_EQ(f.open_count(), 0);
}

// An entry known to be a file that another program replaces with a FIFO: no call
// waits for a writer or a reader, and none takes it for a file.
TEST(PlatformDosFiles, AFifoInPlaceOfAKnownFileNeverWaits) {
    Rig rig;
    DosFiles& f = rig.pc.files;
    rig.write_file("GENTE.BDD", "datos");
    f.close(f.open("GENTE.BDD", 5));
    EXPECT_TRUE(f.exists("GENTE.BDD"));
    const std::string path = rig.dir + "/GENTE.BDD";
    std::filesystem::remove(path);
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    EXPECT_FALSE(f.exists("GENTE.BDD"));
    EXPECT_EQ(f.open_existing("GENTE.BDD", 5), -1);
    EXPECT_EQ(code_of([&] { f.open("GENTE.BDD", 5); }), 75);
    EXPECT_EQ(code_of([&] { f.read_all("GENTE.BDD"); }), 75);
    EXPECT_EQ(code_of([&] { f.lock("GENTE.BDD"); }), 75);
    EXPECT_EQ(f.open_count(), 0);
    EXPECT_EQ(f.lock_count(), 0);
}

// A listing's look at a file the folder's scan found: the first bytes, or all of a
// shorter file; what came in its place since (a FIFO, a folder) is no file, at once.
TEST(PlatformDosFiles, APeekReadsWhatTheScanFoundAndNothingInItsPlace) {
    Rig rig;
    DosFiles& f = rig.pc.files;
    rig.write_file("CORTO.IND", "abc");
    rig.write_file("LARGO.IND", std::string(5000, 'x'));
    rig.write_file("TUBO.IND", "t");
    rig.write_file("CARPETA.IND", "c");
    ASSERT_EQ(f.files_like("*.IND").size(), 4u);   // the scan the peeks go by
    EXPECT_EQ(f.peek("CORTO.IND", 756), "abc");
    EXPECT_EQ(f.peek("LARGO.IND", 756), std::string(756, 'x'));
    std::filesystem::remove(rig.dir + "/TUBO.IND");
    ASSERT_EQ(mkfifo((rig.dir + "/TUBO.IND").c_str(), 0600), 0);
    std::filesystem::remove(rig.dir + "/CARPETA.IND");
    std::filesystem::create_directory(rig.dir + "/CARPETA.IND");
    EXPECT_EQ(code_of([&] { f.peek("TUBO.IND", 756); }), 75);
    EXPECT_EQ(code_of([&] { f.peek("CARPETA.IND", 756); }), 75);
    EXPECT_EQ(f.open_count(), 0);
    EXPECT_EQ(f.lock_count(), 0);
}

// The folder is held between calls; one that goes away is a path not found for
// every call, also for names known from before, and one put in its place is used.
TEST(PlatformDosFiles, AFolderThatGoesAwayOrIsReplacedIsSeen) {
    namespace fs = std::filesystem;
    Rig rig;
    const std::string data = rig.dir + "/datos";
    fs::create_directory(data);
    rig.write_file("datos/GENTE.IND", "uno");
    DosFiles f(data);
    f.close(f.open("GENTE.IND", 3));
    fs::rename(data, rig.dir + "/viejos");
    fs::create_directory(data);
    rig.write_file("datos/OTRA.IND", "dos");
    EXPECT_TRUE(f.exists("OTRA.IND"));        // a name not known: the folder read afresh
    EXPECT_FALSE(f.exists("GENTE.IND"));
    EXPECT_EQ(f.read_all("OTRA.IND"), "dos");
    fs::remove_all(data);
    EXPECT_EQ(code_of([&] { f.exists("OTRA.IND"); }), 76);
    EXPECT_EQ(code_of([&] { f.read_all("OTRA.IND"); }), 76);
    EXPECT_EQ(code_of([&] { f.open("OTRA.IND", 3); }), 76);
    EXPECT_EQ(code_of([&] { f.open_existing("OTRA.IND", 3); }), 76);
    EXPECT_EQ(code_of([&] { f.remove("OTRA.IND"); }), 76);
    EXPECT_EQ(code_of([&] { f.find_first("*.IND", 0); }), 76);
    EXPECT_FALSE(fs::exists(data));
    fs::create_directory(data);   // back again
    rig.write_file("datos/OTRA.IND", "tres");
    EXPECT_EQ(f.read_all("OTRA.IND"), "tres");
    EXPECT_EQ(f.open_count(), 0);
}

namespace {
int open_descriptors() {
    return static_cast<int>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                          std::filesystem::directory_iterator{}));
}
}  // namespace

// A closed file's descriptor serves the next open of its name only while the
// name still leads to that file, sees what another program wrote there, and the
// program never holds more than a few of them.
TEST(PlatformDosFiles, AKeptDescriptorServesOnlyTheFileStillUnderItsName) {
    namespace fs = std::filesystem;
    const int before = open_descriptors();
    {
        Rig rig;
        DosFiles& f = rig.pc.files;
        const int idle = open_descriptors();
        rig.write_file("GENTE.BDD", "0123456789");
        int n = f.open_existing("GENTE.BDD", 5);
        EXPECT_EQ(f.get(n, 2, 5), "56789");
        f.close(n);
        // Cut short in place by another program: the length and the bytes of now.
        fs::resize_file(rig.dir + "/GENTE.BDD", 3);
        n = f.open_existing("GENTE.BDD", 5);
        EXPECT_EQ(f.length(n), 3);
        EXPECT_EQ(f.get(n, 1, 5), std::string("012\0\0", 5));
        f.put(n, 1, "abcde");
        f.flush(n);
        f.close(n);
        EXPECT_EQ(rig.file("GENTE.BDD"), "abcde");
        // Removed: no file, and opening makes a new one.
        fs::remove(rig.dir + "/GENTE.BDD");
        EXPECT_EQ(f.open_existing("GENTE.BDD", 5), -1);
        n = f.open("GENTE.BDD", 5);
        EXPECT_EQ(f.length(n), 0);
        f.put(n, 1, "nuevo");
        f.flush(n);
        f.close(n);
        EXPECT_EQ(rig.file("GENTE.BDD"), "nuevo");
        // Replaced under its name: the new file is written, the old one left alone.
        rig.write_file("OTRO.TMP", "otros");
        fs::rename(rig.dir + "/OTRO.TMP", rig.dir + "/GENTE.BDD");
        n = f.open("GENTE.BDD", 5);
        EXPECT_EQ(f.get(n, 1, 5), "otros");
        f.put(n, 2, "mas..");
        f.close(n);
        EXPECT_EQ(rig.file("GENTE.BDD"), "otrosmas..");
        // A link in its place is opened afresh, and followed only inside the folder.
        fs::rename(rig.dir + "/GENTE.BDD", rig.dir + "/REAL.BDD");
        fs::create_symlink("REAL.BDD", rig.dir + "/GENTE.BDD");
        n = f.open_existing("GENTE.BDD", 5);
        EXPECT_EQ(f.get(n, 1, 5), "otros");
        f.close(n);
        // Many files opened and closed in turn: a few descriptors kept, no more.
        for (int i = 0; i < 30; ++i) {
            const std::string name = "F" + std::to_string(i) + ".DAT";
            f.close(f.open(name, 1));
            f.close(f.open_existing(name, 1));
        }
        EXPECT_LE(open_descriptors() - idle, 1 + 4);   // the folder, and four kept
        EXPECT_EQ(f.open_count(), 0);
    }
    EXPECT_EQ(open_descriptors(), before);
}

// Descriptors kept for later never make a "too many files" that a program
// without them would not meet.
TEST(PlatformDosFiles, KeptDescriptorsGiveWayWhenDescriptorsRunOut) {
    // A name not known yet makes the folder be read; a known one is opened at once.
    for (bool known : {false, true}) {
        Rig rig;
        DosFiles& f = rig.pc.files;
        for (int i = 0; i < 4; ++i) {
            rig.write_file("K" + std::to_string(i) + ".DAT", "k");
            f.close(f.open_existing("K" + std::to_string(i) + ".DAT", 1));
        }
        rig.write_file("NUEVO.DAT", "n");
        if (known) {
            ASSERT_TRUE(f.exists("NUEVO.DAT"));
        }
        // Every number up to the highest in use taken, and no more allowed: only a
        // kept descriptor given up makes room.
        int highest = 0;
        for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd"))
            highest = std::max(highest, std::stoi(e.path().filename().string()));
        std::vector<int> fillers;
        for (;;) {
            const int fd = dup(0);
            ASSERT_GE(fd, 0);
            if (fd > highest) {
                close(fd);
                break;
            }
            fillers.push_back(fd);
        }
        rlimit old{};
        ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &old), 0);
        rlimit tight = old;
        tight.rlim_cur = static_cast<rlim_t>(highest) + 1;
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
        int n = -1;
        const int code = code_of([&] { n = f.open_existing("NUEVO.DAT", 1); });
        setrlimit(RLIMIT_NOFILE, &old);
        for (int fd : fillers) close(fd);
        EXPECT_EQ(code, 0) << known;
        EXPECT_GE(n, 1) << known;
        if (n >= 1) f.close(n);
    }
}
