// The notes file shared by two programs on one folder: each note is read and
// written whole, never mixed with the other program's, and a program that keeps
// the file too long is never waited for without end.
#include <gtest/gtest.h>

#include <atomic>

#include <chrono>
#include <set>
#include <string>
#include <thread>

#include "diary/notes.h"
#include "rig.h"

// Both programs write and read back notes of one day, as fast as they can; record
// 103 lies across a page of the file.
TEST(DiaryTwoPrograms, NotesOfOneDayNeverMix) {
    Rig a;
    Rig b(a.dir);
    const std::set<std::string> notes = {std::string(38, 'A'), "AA", std::string(30, 'B'), "B"};
    auto work = [&](Rig& r, const std::string& long_note, const std::string& short_note) {
        std::set<std::string> bad;
        for (int i = 0; i < 150; ++i) {
            WRITENOTE(r.s, 103, i % 2 ? short_note : long_note);
            for (int k = 0; k < 3; ++k) {
                const std::string got = READNOTE(r.s, 103);
                if (!notes.count(got)) bad.insert(got);
            }
        }
        return bad;
    };
    std::set<std::string> bad_a, bad_b;
    WRITENOTE(a.s, 103, "AA");
    std::thread ta([&] { bad_a = work(a, std::string(38, 'A'), "AA"); });
    std::thread tb([&] { bad_b = work(b, std::string(30, 'B'), "B"); });
    ta.join();
    tb.join();
    EXPECT_TRUE(bad_a.empty()) << *bad_a.begin();
    EXPECT_TRUE(bad_b.empty()) << *bad_b.begin();
    EXPECT_TRUE(notes.count(READNOTE(a.s, 103)));
    EXPECT_EQ(a.pc.files.lock_count(), 0);
    EXPECT_EQ(b.pc.files.lock_count(), 0);
}

// While the other program has the file, a note waits for it; for a few seconds at
// most, then the sharing violation goes to the error handler with nothing written.
TEST(DiaryTwoPrograms, ANoteWaitsForTheOtherProgramAFewSecondsAtMost) {
    using clock = std::chrono::steady_clock;
    Rig a;
    Rig b(a.dir);
    WRITENOTE(a.s, 1010, "ANTES");
    ASSERT_TRUE(b.pc.files.lock("INDICE.VLX"));
    std::atomic<bool> let_go = false;
    std::thread later([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        let_go = true;
        b.pc.files.unlock("INDICE.VLX");
    });
    WRITENOTE(a.s, 1010, "DESPUES");
    EXPECT_TRUE(let_go);   // written only once the other let go
    later.join();
    EXPECT_EQ(READNOTE(b.s, 1010), "DESPUES");

    ASSERT_TRUE(b.pc.files.lock("INDICE.VLX"));   // and keeps it
    const std::string before = a.file("INDICE.VLX");
    Rig reader(a.dir);
    int read_code = 0;
    std::thread reading([&] { read_code = code_of([&] { READNOTE(reader.s, 1010); }); });
    // It waits its few seconds (not less), then gives up with nothing written.
    const auto t0 = clock::now();
    EXPECT_EQ(code_of([&] { WRITENOTE(a.s, 1010, "NUNCA"); }), 70);
    const auto waited = clock::now() - t0;
    reading.join();
    EXPECT_EQ(read_code, 70);
    EXPECT_GE(waited, std::chrono::seconds(4));
    EXPECT_EQ(a.file("INDICE.VLX"), before);
    EXPECT_EQ(a.pc.files.lock_count(), 0);
}
