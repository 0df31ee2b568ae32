// The hot-key router: every accessory under one guard, and what a caller asks for
// afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "rig.h"
#include "screen/winstore.h"
#include "screen_util.h"
#include "state/hotkey.h"

namespace {

void fill_state(State& st) {
    st.HEADERTITLE = "TITULO";
    st.HELPKEY = "PPAL";
    st.NITEMS = 3;
    for (int i = 1; i <= 12; ++i) st.LINES(i) = "LINEA " + std::to_string(i);
}

}  // namespace

TEST(HotKey, EveryAccessoryGivesBackTheStateAndTheScreen) {
    struct Case {
        const char* what;
        Accessory accessory;
        std::vector<std::string> keys;   // what the user does in it, ending it
    };
    const Case cases[] = {
        {"help", Accessory::HELP, {key::END, key::ESC}},
        // An unknown key shows the list of valid keys, which fills LINES and NITEMS.
        {"calculator", Accessory::CALCULATOR, {"Z", key::ENTER, "7", key::ESC}},
        {"diary", Accessory::DIARY, {key::RIGHT, key::F11, "Z", key::ENTER, key::ESC, "q"}},
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.write_file("VELMIR.HLP", ":PPAL\r\nUNO\r\nDOS\r\n~~\r\n");
        pattern(rig.pc.screen);
        const Snapshot before = snapshot(rig.pc.screen);
        fill_state(rig.s.st);
        for (const std::string& k : c.keys) rig.face.key(k);
        EXPECT_FALSE(rig.run([&] { HOTKEY(rig.s, {.what = c.accessory}); })) << c.what;
        EXPECT_EQ(first_difference(snapshot(rig.pc.screen), before), "") << c.what;
        EXPECT_EQ(WINDEPTH(rig.s.store), 0) << c.what;
        EXPECT_EQ(rig.s.st.HEADERTITLE, "TITULO") << c.what;
        EXPECT_EQ(rig.s.st.HELPKEY, "PPAL") << c.what;
        EXPECT_EQ(rig.s.st.NITEMS, 3) << c.what;
        for (int i = 1; i <= 12; ++i) EXPECT_EQ(rig.s.st.LINES(i), "LINEA " + std::to_string(i)) << c.what;
    }
}

TEST(HotKey, WhatTheCallerAsksForAfterwards) {
    {   // A form field asks the calculator for its result.
        Rig rig;
        rig.face.type("12").key("+").key("I");
        HotKeyCall calc{.what = Accessory::CALCULATOR, .value = 1.0};
        EXPECT_FALSE(rig.run([&] { HOTKEY(rig.s, calc); }));
        EXPECT_EQ(calc.value, 12.0);
    }
    {   // The menu after the diary: the standard colour, an empty buffer, the header.
        Rig rig;
        rig.s.st.HEADERTITLE = "MENU DE PRUEBA";
        rig.face.key(key::ESC);
        rig.pc.kbd.push("x");
        EXPECT_FALSE(rig.run([&] {
            HOTKEY(rig.s, {.what = Accessory::DIARY, .standard_colour = true, .flush_keys = true,
                           .redraw_header = true});
        }));
        EXPECT_EQ(rig.pc.screen.color_attr(), 0x07);
        EXPECT_FALSE(rig.pc.kbd.pending());
        EXPECT_NE(rig.row(2).find("MENU DE PRUEBA"), std::string::npos) << rig.text();
    }
    {   // Without a router nothing opens.
        Rig rig;
        rig.s.hotkeys = nullptr;
        const Snapshot before = snapshot(rig.pc.screen);
        HOTKEY(rig.s, {.what = Accessory::DIARY});
        EXPECT_EQ(first_difference(snapshot(rig.pc.screen), before), "");
    }
}
