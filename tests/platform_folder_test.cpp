// Entries opened inside their folder: the kernel's way and the one by hand give
// the same answers for every kind of link.
#include "platform/folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>

#include "rig.h"

// Builds one folder of links, then tries each entry with both openers and compares errno with a
// table. A chain is judged by where it ends up: OTRO.IND leads to ABS.IND, still inside, and from
// there to FUERA.TXT, so it must give EXDEV.
TEST(PlatformFolder, LinksAreFollowedOnlyWhileTheyStayInside) {
    namespace fs = std::filesystem;
    using Opener = std::function<int(int, const std::string&, int)>;
    const struct {
        const char* how;
        Opener open;
    } openers[] = {
        {"openat2", [](int d, const std::string& e, int fl) { return folder::open_inside(os::Calls::real(), d, e, fl); }},
        {"by links", [](int d, const std::string& e, int fl) { return folder::open_by_links(os::Calls::real(), d, e, fl); }},
    };
    for (auto& o : openers) {
        // Each opener needs a fresh tree: opening HUECO.IND with O_CREAT makes NUEVO.IND, and a
        // file left by the first opener would let the second pass the existence check below
        // without creating anything.
        Rig rig;
        const std::string data = rig.dir + "/datos";
        fs::create_directory(data);
        fs::create_directory(data + "/SUB");
        rig.write_file("FUERA.TXT", "secreto");
        rig.write_file("datos/REAL.IND", "abc");
        fs::create_symlink(rig.dir + "/FUERA.TXT", data + "/ABS.IND");
        fs::create_symlink("../FUERA.TXT", data + "/REL.IND");
        fs::create_symlink("/proc/self/cwd", data + "/PROC.IND");
        fs::create_symlink("ALIAS.IND", data + "/DOBLE.IND");    // two hops inside
        fs::create_symlink("REAL.IND", data + "/ALIAS.IND");
        fs::create_symlink("ABS.IND", data + "/OTRO.IND");       // inside, then out
        fs::create_symlink("NUEVO.IND", data + "/HUECO.IND");    // inside, to nothing yet
        // A link to itself never reaches a file, so it must end in ELOOP, not in endless
        // following.
        fs::create_symlink("LAZO.IND", data + "/LAZO.IND");
        fs::create_symlink("..", data + "/ARRIBA");
        folder::Handle dir(os::Calls::real(), data);
        ASSERT_GE(dir.fd(), 0);
        // O_PATH without O_NOFOLLOW still follows a final link, so ABS.IND and ARRIBA are refused
        // even when nothing would be read.
        const struct {
            const char* entry;
            int flags;
            int err;   // 0: opens
        } cases[] = {
            {"REAL.IND", O_RDONLY, 0},        {"ALIAS.IND", O_RDWR, 0},
            {"DOBLE.IND", O_RDONLY, 0},       {"HUECO.IND", O_RDWR | O_CREAT, 0},
            {"SUB", O_RDONLY | O_DIRECTORY, 0},
            {"ABS.IND", O_RDONLY, EXDEV},     {"ABS.IND", O_RDWR | O_CREAT, EXDEV},
            {"REL.IND", O_RDWR, EXDEV},       {"PROC.IND", O_RDONLY, EXDEV},
            {"OTRO.IND", O_RDWR | O_CREAT, EXDEV},
            {"ARRIBA", O_RDONLY | O_DIRECTORY, EXDEV}, {"ARRIBA", O_PATH, EXDEV},
            {"ABS.IND", O_PATH, EXDEV},       {"ALIAS.IND", O_PATH, 0},
            {"LAZO.IND", O_RDONLY, ELOOP},    {"NADA.IND", O_RDONLY, ENOENT},
            {"../FUERA.TXT", O_RDONLY, EXDEV}, {"/etc/passwd", O_RDONLY, EXDEV},
        };
        for (auto& c : cases) {
            errno = 0;
            const int fd = o.open(dir.fd(), c.entry, c.flags);
            // errno is taken before close, which may change it.
            const int err = fd < 0 ? errno : 0;
            if (fd >= 0) ::close(fd);
            EXPECT_EQ(err, c.err) << o.how << " " << c.entry << " " << c.flags;
        }
        EXPECT_EQ(rig.file("FUERA.TXT"), "secreto") << o.how;
        EXPECT_TRUE(fs::exists(data + "/NUEVO.IND")) << o.how;   // made inside through the link
        struct stat st {};
        // The size shows that the link was followed: REAL.IND holds the 3 bytes of "abc", while
        // the link itself would report 8, the length of its target name.
        EXPECT_EQ(folder::stat_inside(os::Calls::real(), dir.fd(), "ALIAS.IND", st), 0);
        EXPECT_EQ(st.st_size, 3);
        EXPECT_EQ(folder::stat_inside(os::Calls::real(), dir.fd(), "ABS.IND", st), -1);
        EXPECT_EQ(errno, EXDEV);
    }
}

TEST(PlatformFolder, EntriesListsEverythingButDotAndDotDot) {
    Rig rig;
    rig.write_file("b", "");
    rig.write_file("A", "");
    folder::Handle dir(os::Calls::real(), rig.dir);
    std::vector<std::string> names;
    ASSERT_TRUE(folder::entries(os::Calls::real(), dir.fd(), names));
    // The system lists a folder in no fixed order. Sorting goes by byte value, so "A" (65) comes
    // before "b" (98).
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"A", "b"}));
    // A folder that cannot be opened leaves a handle with descriptor -1 and the reason in error();
    // entries must then report failure, not an empty folder.
    folder::Handle none(os::Calls::real(), rig.dir + "/NADA");
    EXPECT_EQ(none.fd(), -1);
    EXPECT_EQ(none.error(), ENOENT);
    names.clear();
    EXPECT_FALSE(folder::entries(os::Calls::real(), none.fd(), names));
}
