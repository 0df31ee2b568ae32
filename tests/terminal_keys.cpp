/*
 * Checks how terminal input becomes PC keystrokes and when the terminal bell rings. A batch of
 * inputs goes through decode, which joins Esc with a following key where the two mean a function
 * key, converts characters to CP437 and drops what has no PC equivalent. Function key numbers and
 * the bell's tone matching are tested apart from it.
 */
#include <gtest/gtest.h>

#include "platform/terminal/bell.h"
#include "platform/terminal/keys.h"

using tface::Delivery;
using tface::Input;

namespace {

Input ch(char32_t c) { return Input::character(c); }
// The flag separates typed characters, which are subject to the Caps Lock rule, from keys, which
// are not.
Delivery typed(uint8_t b) { return {std::string(1, static_cast<char>(b)), true}; }
Delivery keyd(const std::string& k) { return {k, false}; }

}  // namespace

TEST(TerminalKeys, EscapeAndAltForms) {
    struct Case {
        const char* what;
        std::vector<Input> in;
        std::vector<Delivery> out;
    };
    // The batch decides what an Esc means: last in it, Esc stands alone; before a digit, it is
    // used up by the function key. In Esc, Esc, = only the second Esc joins the =. The 8-bit forms
    // add 0x80, so '1' (0x31) arrives as 0xB1, but 0xB7 stays a middle dot and does not become F7.
    const Case cases[] = {
        {"lone Esc", {ch(0x1B)}, {keyd(key::ESC)}},
        {"Alt+1 is F1", {ch(0x1B), ch('1')}, {keyd(key::F1)}},
        {"Alt+0 is F10", {ch(0x1B), ch('0')}, {keyd(key::F10)}},
        {"Alt+- is F11", {ch(0x1B), ch('-')}, {keyd(key::F11)}},
        {"Alt+= is F12", {ch(0x1B), ch('=')}, {keyd(key::F12)}},
        {"Alt+letter is Esc, letter", {ch(0x1B), ch('x')}, {keyd(key::ESC), typed('x')}},
        {"Alt+arrow is Esc, arrow", {ch(0x1B), Input::dos(key::UP)}, {keyd(key::ESC), keyd(key::UP)}},
        {"Esc, Alt+=", {ch(0x1B), ch(0x1B), ch('=')}, {keyd(key::ESC), keyd(key::F12)}},
        {"digit without Esc", {ch('1')}, {typed('1')}},
        {"Esc last in the batch", {ch('a'), ch(0x1B)}, {typed('a'), keyd(key::ESC)}},
        // xterm's default 8-bit forms: the eighth bit set on the digit row.
        {"8-bit Alt+1 (U+00B1) is F1", {ch(0xB1)}, {keyd(key::F1)}},
        {"8-bit Alt+0 is F10", {ch(0xB0)}, {keyd(key::F10)}},
        {"8-bit Alt+- is F11", {ch(0xAD)}, {keyd(key::F11)}},
        {"8-bit Alt+= is F12", {ch(0xBD)}, {keyd(key::F12)}},
        {"middle dot is typed (Shift+3 in Spain)", {ch(0xB7)}, {typed(0xFA)}},
        {"accented letters stay letters", {ch(U'á'), ch(U'ñ')}, {typed(0xA0), typed(0xA4)}},
    };
    for (const Case& c : cases) EXPECT_EQ(tface::decode(c.in), c.out) << c.what;
}

TEST(TerminalKeys, CharactersBecomeCp437OrAreDropped) {
    EXPECT_EQ(tface::decode({ch(U'ñ'), ch(U'Ñ'), ch(U'é')}),
              (std::vector<Delivery>{typed(0xA4), typed(0xA5), typed(0x82)}));
    EXPECT_TRUE(tface::decode({ch(U'€'), ch(U'中')}).empty());
    // Control characters are keys of their own and skip the Caps Lock rule.
    EXPECT_EQ(tface::decode({ch('\r'), ch('\t'), ch(0x7F), ch(0x08), ch(0x01)}),
              (std::vector<Delivery>{keyd(key::ENTER), keyd(key::TAB), keyd(key::BKSP),
                                     keyd(key::BKSP), keyd("\x01")}));
    EXPECT_TRUE(tface::decode({Input::dos("")}).empty());  // a key the PC lacks
}

TEST(TerminalKeys, FunctionKeyScanCodes) {
    // Numbers run in blocks of twelve per modifier, so 22 is Shift+F10: 84 + 9 = 93. F11 and F12
    // lie outside the consecutive codes in each block, and 0 means no such key.
    const std::pair<int, int> cases[] = {
        {1, 59},  {10, 68}, {11, 133}, {12, 134},   // plain
        {13, 84}, {22, 93}, {23, 135}, {24, 136},   // Shift
        {25, 94}, {35, 137}, {36, 138},             // Ctrl
        {37, 0},  {48, 0},                          // Ctrl+Shift: none on the PC
        {49, 104}, {59, 139}, {60, 140},            // Alt
        {0, 0},   {61, 0},
    };
    for (auto [n, scan] : cases) EXPECT_EQ(tface::fkey_scan(n), scan) << "F" << n;
}

TEST(TerminalBell, RingsOnceForTheWarningTuneOnly) {
    auto rings = [](std::initializer_list<int> tones) {
        tface::TuneBell bell;
        int n = 0;
        // Each list starts with a fresh bell, and note's results are added up, so n is the number
        // of rings.
        for (int hz : tones) n += bell.note(hz);
        return n;
    };
    EXPECT_EQ(rings({1760, 1976, 1047, 1760}), 1);
    EXPECT_EQ(rings({1760, 1976, 1047, 1760, 1760, 1976, 1047, 1760}), 2);
    EXPECT_EQ(rings({1760, 1975, 1047, 1760}), 1);  // a rounded note still counts
    EXPECT_EQ(rings({700, 880, 700, 880}), 0);       // the error click is silent
    // The tune's notes in the wrong order must not ring.
    EXPECT_EQ(rings({1976, 1760, 1047}), 0);
}
