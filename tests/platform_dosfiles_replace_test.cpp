// Files put in place in one step, and the crashes the tests stage.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "child.h"
#include "rig.h"

TEST(PlatformDosFiles, ReplaceTakesTheOldNameInAnyCaseInOneStep) {
    Rig rig;
    DosFiles& f = rig.pc.files;
    FaultLayer& faults = rig.faults;
    rig.write_file("gente.ind", "VIEJO");
    rig.write_file("GENTE.$$$", "NUEVO");
    f.replace("gente.$$$", "GENTE.IND");
    EXPECT_EQ(rig.names(), std::vector<std::string>{"gente.ind"});
    EXPECT_EQ(rig.file("gente.ind"), "NUEVO");
    rig.write_file("OTRA.$$$", "X");
    f.replace("OTRA.$$$", "otra.ind");   // no old file: the name in capitals
    EXPECT_EQ(rig.file("OTRA.IND"), "X");
    EXPECT_EQ(code_of([&] { f.replace("NADA.$$$", "NADA.IND"); }), 53);
    EXPECT_EQ(code_of([&] { f.replace("OTRA.IND", "../X"); }), 64);
    EXPECT_EQ(rig.file("OTRA.IND"), "X");
    // Each is one file operation that a failing disk can stop.
    faults.fail_op(1, EIO);
    EXPECT_EQ(code_of([&] { f.replace("OTRA.IND", "TERCERA.IND"); }), 57);
    faults.fail_op(1, ENOSPC);
    EXPECT_EQ(code_of([&] { f.sync_folder(); }), 61);
    EXPECT_EQ(code_of([&] { f.sync_folder(); }), 0);
    EXPECT_EQ(rig.file("OTRA.IND"), "X");
}

TEST(PlatformDosFiles, AStagedCrashEndsTheProcessInsideTheOperation) {
    const std::string big(5 * 4096 + 100, 'B');
    Rig rig;
    DosFiles& f = rig.pc.files;
    FaultLayer& faults = rig.faults;
    f.close(f.open("A.DAT", 32000));
    // Before the operation: nothing of it is done.
    EXPECT_EQ(in_child([&] {
                  const int n = f.open("A.DAT", 32000);
                  faults.kill_op(1);
                  f.put(n, 1, big);
              }),
              FaultLayer::KILLED);
    EXPECT_EQ(rig.file("A.DAT"), "");
    // A long write cut: the whole pages of its first half reach the file.
    EXPECT_EQ(in_child([&] {
                  const int n = f.open("A.DAT", 32000);
                  faults.kill_op(1, true);
                  f.put(n, 1, big);
              }),
              FaultLayer::TORN);
    EXPECT_EQ(rig.file("A.DAT"), std::string(2 * 4096, 'B'));
    // A short one cannot be cut: the crash comes before it.
    EXPECT_EQ(in_child([&] {
                  const int n = f.open("A.DAT", 32000);
                  faults.kill_op(1, true);
                  f.put(n, 1, "XYZ");
              }),
              FaultLayer::KILLED);
    EXPECT_EQ(rig.file("A.DAT"), std::string(2 * 4096, 'B'));
}
