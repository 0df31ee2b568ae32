#include <gtest/gtest.h>

#include "platform/basic_error.h"
#include "platform/cp437.h"
#include "rig.h"

TEST(PlatformFake, KeysArriveOnlyWhileTheProgramWaits) {
    Rig rig;
    rig.face.key("A").type("ñb").key(key::F1);
    EXPECT_EQ(rig.pc.inkey(), "");          // inkey polls, the fake delivers nothing
    rig.pc.sleep_ms(5000);                  // time passes, no keys
    EXPECT_FALSE(rig.pc.kbd.pending());
    EXPECT_EQ(rig.pc.getkey(), "A");
    EXPECT_EQ(rig.pc.getkey(), "\xa4");     // TYPE converts to CP437, one key per byte
    EXPECT_EQ(rig.pc.getkey(), "b");
    EXPECT_EQ(rig.pc.getkey(), key::F1);
    EXPECT_THROW(rig.pc.getkey(), ScriptDone);
    EXPECT_TRUE(rig.run([&] { for (;;) rig.pc.idle_second(); }));
}

TEST(PlatformFake, TypedTextFollowsCapsLock) {
    Rig rig;
    rig.pc.kbd.set_flags(Keyboard::CAPS | Keyboard::NUM);
    rig.face.type("Hola ñ");
    rig.pc.waitkey();
    std::string got;
    while (rig.pc.kbd.pending()) got += rig.pc.inkey();
    EXPECT_EQ(U(got), "hOLA Ñ");
}

TEST(PlatformFake, PausesPassAgainstDeadlines) {
    Rig rig;
    rig.face.pause(2500).key("X");
    const int64_t t0 = rig.pc.now_ms();
    rig.pc.idle(t0 + 1000);                 // the pause outlasts the deadline
    EXPECT_EQ(rig.pc.now_ms(), t0 + 1000);
    EXPECT_FALSE(rig.pc.kbd.pending());
    rig.pc.idle(t0 + 1000);                 // a deadline not after now: a bare poll
    EXPECT_EQ(rig.pc.now_ms(), t0 + 1000);
    rig.pc.sleep_ms(1000);                  // sleeping eats pause time too
    rig.pc.idle(t0 + 10000);                // the rest of the pause, then the key
    EXPECT_EQ(rig.pc.now_ms(), t0 + 2500);
    EXPECT_EQ(rig.pc.inkey(), "X");
    rig.pc.idle(rig.pc.now_ms());           // past deadline and an empty script: no throw
    EXPECT_THROW(rig.pc.idle(rig.pc.now_ms() + 1), ScriptDone);
    EXPECT_GE(rig.face.waits, 4);
}

TEST(PlatformFake, IdleReturnsAtOnceWhenInputWaits) {
    Rig rig;
    rig.pc.kbd.push("K");
    const int before = rig.face.waits;
    rig.pc.idle();                          // script empty, but a key is waiting
    EXPECT_EQ(rig.face.waits, before);
    rig.pc.kbd.flush();
    rig.pc.mouse.installed = true;
    rig.face.click(4, 11);
    rig.pc.idle();                          // the click arrives
    const int after_click = rig.face.waits;
    rig.pc.idle();                          // its release is unread: back at once
    EXPECT_EQ(rig.face.waits, after_click);
    // A program that does not read the mouse waits normally after that.
    EXPECT_THROW(rig.pc.idle(), ScriptDone);
    int16_t m1 = 6, m2 = 0, m3 = 0, m4 = 0;
    rig.pc.mouse.call(m1, m2, m3, m4);
    EXPECT_EQ(m2, 1);
    EXPECT_EQ(m3, 80);
    EXPECT_EQ(m4, 24);
}

TEST(PlatformFake, ClockCalendarAndSounds) {
    Rig rig;
    EXPECT_EQ(rig.pc.date_str(), "01-01-2026");
    EXPECT_EQ(rig.pc.time_str(), "10:00:00");
    EXPECT_EQ(rig.pc.weekday(), 5);         // Thursday
    EXPECT_EQ(rig.pc.ticks(), static_cast<long>(36000 * 18.2065));
    rig.face.set_wall(2024, 2, 29, 23, 59, 59);
    EXPECT_EQ(rig.pc.weekday(), 5);
    rig.pc.sound(700, 10.99);
    EXPECT_EQ(rig.pc.wall().millis, 11);    // fractional lengths round up
    rig.face.advance(1000);
    EXPECT_EQ(rig.pc.date_str(), "03-01-2024");
    EXPECT_EQ(rig.pc.time_str(), "00:00:00");
    EXPECT_EQ(rig.pc.weekday(), 6);
    EXPECT_NEAR(rig.pc.timer(), 0.011, 1e-9);
    rig.face.set_wall(2026, 3, 15, 12, 0, 0);
    EXPECT_EQ(rig.pc.weekday(), 1);         // Sunday
    ASSERT_EQ(rig.face.tones.size(), 1u);
    EXPECT_EQ(rig.face.tones[0].hz, 700);

    // The next clock second: idle_second waits out the rest of it.
    rig.face.advance(250);
    rig.face.pause(60000);
    rig.pc.idle_second();
    EXPECT_EQ(rig.pc.wall().second, 1);
    EXPECT_EQ(rig.pc.wall().millis, 0);
}

TEST(PlatformFake, PrinterLinesAndFaults) {
    Rig rig;
    rig.pc.lprint(T("AÑO"));
    ASSERT_EQ(rig.face.printed.size(), 1u);
    EXPECT_EQ(rig.face.printed[0], "A\xa5O");
    rig.face.printer_error = 27;
    try {
        rig.pc.lprint("X");
        FAIL();
    } catch (BasicError& e) {
        EXPECT_EQ(e.code, 27);
    }
    EXPECT_EQ(rig.face.printed.size(), 1u);
}
