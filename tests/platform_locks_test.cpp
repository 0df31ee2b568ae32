// Locks between programs on one folder: each DosFiles stands for one program.
#include <gtest/gtest.h>

#include <atomic>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "platform/dosfiles.h"
#include "platform/held_lock.h"
#include "rig.h"

TEST(PlatformLocks, ALockedFileIsRefusedToAnotherProgramUntilItIsLetGo) {
    Rig rig;
    rig.write_file("gente.ind", "x");
    DosFiles& a = rig.pc.files;
    DosFiles b(rig.dir);
    EXPECT_TRUE(a.lock("GENTE.IND"));
    EXPECT_TRUE(a.lock("Gente.Ind"));   // held already: one name in any case
    EXPECT_TRUE(a.holds("GENTE.IND"));
    EXPECT_EQ(a.lock_count(), 1);
    EXPECT_FALSE(b.lock("GENTE.IND"));
    EXPECT_FALSE(b.holds("GENTE.IND"));
    // The files an operation opens and the menus close take the lock with them
    // in neither program.
    a.close(a.open("GENTE.IND", 128));
    a.close_all();
    b.close(b.open("GENTE.IND", 128));
    EXPECT_FALSE(b.lock("GENTE.IND"));
    EXPECT_EQ(a.open_count(), 0);
    a.unlock("GENTE.IND");
    EXPECT_FALSE(a.holds("GENTE.IND"));
    EXPECT_TRUE(b.lock("GENTE.IND"));
    EXPECT_FALSE(a.lock("GENTE.IND"));
    b.unlock_all();
    EXPECT_TRUE(a.lock("GENTE.IND"));
    {
        DosFiles c(rig.dir);   // a program that ends lets go of everything
        a.unlock("GENTE.IND");
        EXPECT_TRUE(c.lock("GENTE.IND"));
        EXPECT_FALSE(a.lock("GENTE.IND"));
    }
    EXPECT_TRUE(a.lock("GENTE.IND"));
}

TEST(PlatformLocks, AFileThatIsNotThereOrAFailingLockIsAnError) {
    Rig rig;
    DosFiles& f = rig.pc.files;
    FaultLayer& faults = rig.faults;
    EXPECT_EQ(code_of([&] { f.lock("NADA.IND"); }), 53);
    EXPECT_EQ(code_of([&] { f.lock("../NADA.IND"); }), 53);
    EXPECT_FALSE(f.holds("../NADA.IND"));
    f.unlock("NADA.IND");   // nothing held: nothing to do
    rig.write_file("GENTE.IND", "x");
    for (auto [err, code] : {std::pair{EIO, 57}, {EMFILE, 67}, {ENOLCK, 75}}) {
        faults.fail_lock(err);
        EXPECT_EQ(code_of([&] { f.lock("GENTE.IND"); }), code) << err;
        EXPECT_EQ(f.lock_count(), 0);
    }
    EXPECT_TRUE(f.lock("GENTE.IND"));
}

TEST(PlatformLocks, AWaitIsBoundedAndEndsWhenTheOtherLetsGo) {
    Rig rig;
    rig.write_file("INDICE.VLX", "");
    DosFiles& a = rig.pc.files;
    DosFiles b(rig.dir);
    ASSERT_TRUE(a.lock("INDICE.VLX"));
    // A wait that the other program never ends gives up, not before its time.
    using clock = std::chrono::steady_clock;
    const auto t0 = clock::now();
    EXPECT_FALSE(b.lock("INDICE.VLX", 60));
    EXPECT_GE(clock::now() - t0, std::chrono::milliseconds(60));
    // One that it ends takes the lock after the other let go, within its wait.
    std::atomic<bool> let_go = false;
    std::thread later([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        let_go = true;
        a.unlock("INDICE.VLX");
    });
    EXPECT_TRUE(b.lock("INDICE.VLX", 60'000));
    EXPECT_TRUE(let_go);
    later.join();
    {
        const HeldLock held(a, "INDICE.VLX", 0);
        EXPECT_FALSE(held);
    }
    b.unlock("INDICE.VLX");
    {
        const HeldLock held(a, "INDICE.VLX", 0);
        EXPECT_TRUE(held);
        EXPECT_FALSE(b.lock("INDICE.VLX"));
    }
    EXPECT_TRUE(b.lock("INDICE.VLX"));   // let go at the end of the work
}

// The lock belongs to the file: one put in place under the name by a rename is
// another file, a lock taken on the old one while it was being replaced is taken
// again on the new one, and a file locked and then renamed stays locked.
TEST(PlatformLocks, AFileReplacedUnderItsNameIsLockedAfresh) {
    Rig rig;
    rig.write_file("GENTE.IND", "viejo");
    DosFiles& a = rig.pc.files;
    FaultLayer b_faults;
    DosFiles b(rig.dir, b_faults.calls());
    const std::string at = rig.dir + "/GENTE.IND";
    auto replace = [&] {
        rig.write_file("NUEVO.TMP", "nuevo");
        ASSERT_EQ(std::rename((rig.dir + "/NUEVO.TMP").c_str(), at.c_str()), 0);
    };
    ASSERT_TRUE(a.lock("GENTE.IND"));
    replace();
    EXPECT_FALSE(a.holds("GENTE.IND"));
    EXPECT_TRUE(b.lock("GENTE.IND"));
    EXPECT_FALSE(a.lock("GENTE.IND"));
    EXPECT_EQ(a.lock_count(), 0);   // the old file's lock is gone with it
    b.unlock_all();

    int replaced = 0;
    b_faults.before_lock([&] {
        if (replaced++ == 0) replace();
    });
    ASSERT_TRUE(b.lock("GENTE.IND"));
    EXPECT_EQ(replaced, 2);          // opened, replaced, locked in vain, opened again
    EXPECT_TRUE(b.holds("GENTE.IND"));
    EXPECT_FALSE(a.lock("GENTE.IND"));
    b_faults.before_lock(nullptr);
    b.unlock_all();

    // A new file locked before it is put in place is held under its new name.
    rig.write_file("NUEVO.TMP", "otro");
    ASSERT_TRUE(a.lock("NUEVO.TMP"));
    ASSERT_EQ(std::rename((rig.dir + "/NUEVO.TMP").c_str(), at.c_str()), 0);
    EXPECT_TRUE(a.lock("GENTE.IND"));
    EXPECT_EQ(a.lock_count(), 1);
    EXPECT_FALSE(b.lock("GENTE.IND"));
    a.unlock("GENTE.IND");
    EXPECT_EQ(a.lock_count(), 0);
    EXPECT_TRUE(b.lock("GENTE.IND"));
}

// However a program ends, even killed, the kernel lets go of its locks.
TEST(PlatformLocks, AKilledProgramLeavesNoLock) {
    Rig rig;
    rig.write_file("GENTE.IND", "x");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        DosFiles c(rig.dir);
        const char ok = c.lock("GENTE.IND") ? 'y' : 'n';
        (void)!::write(ready[1], &ok, 1);
        for (;;) ::pause();
    }
    char got = 0;
    const ssize_t n = ::read(ready[0], &got, 1);
    if (n == 1) {
        EXPECT_EQ(got, 'y');
        EXPECT_FALSE(rig.pc.files.lock("GENTE.IND"));
    }
    ::kill(child, SIGKILL);   // also when the test fails: no child left waiting
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_EQ(n, 1);
    EXPECT_TRUE(rig.pc.files.lock("GENTE.IND"));
    ::close(ready[0]);
    ::close(ready[1]);
}
