/*
 * Drives Keyboard and MouseDriver directly, without a rig. Keys enter one queue and leave it by
 * read, so each keyboard case fills first and drains after. Mouse events are fed in, then asked
 * for through numbered calls that answer in their own arguments. Some calls change the counters or
 * the pointer's visibility, so their order matters.
 */
#include <gtest/gtest.h>

#include "platform/keyboard.h"
#include "platform/mouse.h"

TEST(PlatformKeyboard, CapsLockTurnsTheCaseOfLettersOnly) {
    Keyboard kb;
    EXPECT_EQ(kb.flags(), Keyboard::NUM);
    EXPECT_EQ(kb.read(), "");
    kb.set_flags(Keyboard::CAPS | Keyboard::NUM);
    // The Spanish keyboard's letters: a-z, ñ (A4/A5) and ç (87/80) turn; é (82) does not.
    for (uint8_t c : std::string("aZ1\xa4\x82 \xa5\x87\x80\xa0")) kb.type(c);
    std::string got;
    while (kb.pending()) got += kb.read();
    EXPECT_EQ(got, "Az1\xa5\x82 \xa4\x80\x87\xa0");
    kb.set_flags(0);
    kb.type('a');
    EXPECT_EQ(kb.read(), "a");
}

TEST(PlatformKeyboard, FullBufferLosesKeysAndBindingsTypeTheirText) {
    Keyboard kb;
    // Twenty keys meet room for fifteen: A to O stay and P to T are dropped, so an overflow loses
    // the newest keys.
    for (int i = 0; i < 20; ++i) kb.push(std::string(1, static_cast<char>('A' + i)));
    int n = 0;
    std::string last;
    while (kb.pending()) { last = kb.read(); ++n; }
    EXPECT_EQ(n, 15);
    EXPECT_EQ(last, "O");

    kb.bind(2, "DIR\r");
    kb.push(key::F2);
    kb.push(key::F11);  // F11 and F12 cannot be bound
    EXPECT_EQ(kb.read(), "D");
    EXPECT_EQ(kb.read(), "I");
    EXPECT_EQ(kb.read(), "R");
    EXPECT_EQ(kb.read(), "\r");
    EXPECT_EQ(kb.read(), key::F11);
    kb.bind(2, "");
    kb.push(key::F2);
    EXPECT_EQ(kb.read(), key::F2);
    kb.bind(3, std::string(20, 'x'));
    EXPECT_EQ(kb.binding(3).size(), 15u);
}

namespace {
struct Regs { int16_t m1, m2, m3, m4; };
Regs call(MouseDriver& m, int16_t fn, int16_t arg = 0) {
    Regs r{fn, arg, 0, 0};
    m.call(r.m1, r.m2, r.m3, r.m4);
    return r;
}
}  // namespace

TEST(PlatformMouse, CountsPositionsAndResetOnRead) {
    MouseDriver m;
    m.installed = true;
    auto reset = call(m, 0);
    EXPECT_EQ(reset.m1, -1);
    EXPECT_EQ(reset.m2, 2);
    EXPECT_FALSE(m.pointer_shown());
    call(m, 1);
    call(m, 1);  // the counter does not go above 0
    EXPECT_TRUE(m.pointer_shown());
    // Had the second show counted to 1, this single hide would leave the pointer visible.
    call(m, 2);
    EXPECT_FALSE(m.pointer_shown());
    call(m, 1);
    EXPECT_TRUE(m.pointer_shown());

    m.move(5, 10);
    m.press(0);
    m.release(0);
    m.move(7, 3);
    m.press(0);
    auto pos = call(m, 3);
    EXPECT_EQ(pos.m2, 1);
    // Positions count from zero in steps of 8: row 7, column 3 gives (3-1)*8 = 16 across and
    // (7-1)*8 = 48 down.
    EXPECT_EQ(pos.m3, 16);
    EXPECT_EQ(pos.m4, 48);
    auto pr = call(m, 5, 0);
    EXPECT_EQ(pr.m1, 1);
    EXPECT_EQ(pr.m2, 2);
    EXPECT_EQ(pr.m3, 16);
    EXPECT_EQ(pr.m4, 48);
    EXPECT_EQ(call(m, 5, 0).m2, 0);  // reading reset the count
    EXPECT_TRUE(m.release_waiting());
    auto rel = call(m, 6, 0);
    EXPECT_EQ(rel.m2, 1);
    // A release keeps the place where it happened, row 5, column 10: (10-1)*8 = 72 and (5-1)*8 =
    // 32, though the pointer has moved since.
    EXPECT_EQ(rel.m3, 72);
    EXPECT_EQ(rel.m4, 32);
    EXPECT_FALSE(m.release_waiting());
    EXPECT_EQ(call(m, 6, 1).m2, 0);
}

TEST(PlatformMouse, WithoutADriverEveryCallAnswersZeros) {
    MouseDriver m;
    m.move(3, 3);
    m.press(0);
    m.release(0);
    for (int16_t fn : {0, 1, 3, 5, 6}) {
        // The nines prove that the call itself clears the last two registers.
        Regs r{fn, 0, 9, 9};
        m.call(r.m1, r.m2, r.m3, r.m4);
        EXPECT_EQ(r.m1 | r.m2 | r.m3 | r.m4, 0) << fn;
    }
    EXPECT_FALSE(m.pointer_shown());
    EXPECT_FALSE(m.release_waiting());
}
