// The calculator as the user drives it, on the fake face. Caps Lock is forced on
// there, so letters are typed in lower case to arrive as capitals.
#include <gtest/gtest.h>

#include <cmath>

#include "calculator/calculator.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "rig.h"

namespace {

struct Calc {
    Rig rig;
    double result = 0;
    CalcWork& w() { return rig.s.st.calc; }
    // True when the script ran out with the calculator still open.
    bool run() { return rig.run([&] { CALCULATOR(rig.s, result); }); }
    // One key at a time, as a user types: type-ahead is flushed by pop-ups and
    // message boxes.
    Calc& typed(const std::string& keys) {
        for (char ch : keys) rig.face.type(std::string(1, ch));
        return *this;
    }
    Calc& key(const std::string& k) {
        rig.face.key(k);
        return *this;
    }
    // n cells from (r, c), as CP437 text.
    std::string cells(int r, int c, int n) const {
        std::string out;
        for (int i = 0; i < n; ++i) out += static_cast<char>(rig.ch(r, c + i));
        return out;
    }
    int x() { return w().CALCX; }
    int t() { return w().CALCY - 5; }
    std::string accum_line() { return cells(t() + 3, x() + 4, 22); }
    std::string entry_line() { return cells(t() + 6, x() + 4, 22); }
    // A screen that is not blank anywhere, so a cell left behind shows.
    void paint() {
        for (int r = 1; r <= 25; ++r)
            for (int c = 1; c <= 80; ++c)
                rig.pc.screen.set_cell(r, c, {static_cast<uint8_t>('A' + (r * 7 + c) % 26),
                                              static_cast<uint8_t>((r + c) % 128)});
    }
    std::vector<Cell> screen() const {
        std::vector<Cell> v;
        for (int r = 1; r <= 25; ++r)
            for (int c = 1; c <= 80; ++c) v.push_back(rig.pc.screen.cell(r, c));
        return v;
    }
};

std::string field(const std::string& s) { return s.empty() ? std::string(22, ' ') : std::string(22 - s.size(), ' ') + s; }

}  // namespace

TEST(CalcScenario, WorkedExampleOnTheDisplayAndHandedBack) {
    Calc c;
    c.result = 1.0;
    c.typed("5+3*2-4/");
    ASSERT_TRUE(c.run());
    EXPECT_EQ(c.accum_line(), field("3.25"));
    EXPECT_EQ(c.rig.attr(c.t() + 3, c.x() + 4), 0x70);
    EXPECT_EQ(c.entry_line(), field("0.00"));
    EXPECT_EQ(c.cells(c.t() + 12, c.x() + 19, 3), " I ");   // offered: a result was asked for

    Calc back;
    back.result = 1.0;
    back.typed("5+3*2-4/").key(key::ESC);
    EXPECT_FALSE(back.run());
    EXPECT_EQ(back.result, 3.25);
}

TEST(CalcScenario, ResultOnlyForARequestOfExactlyOne) {
    struct { double in; const char* keys; double out; bool closes; } cases[] = {
        {1.0, "7+\x1b", 7, true},
        {1.0, "7+i", 7, true},           // I hands the result over
        {0.0, "7+\x1b", 0, true},
        {2.0, "7+\x1b", 2, true},
        {0.0, "7+i", 0, false},          // I offered to nobody: the calculator stays
    };
    for (auto& k : cases) {
        Calc c;
        c.result = k.in;
        c.typed(k.keys);
        EXPECT_EQ(c.run(), !k.closes) << k.keys;
        EXPECT_EQ(c.result, k.out) << k.in << " " << k.keys;
        if (k.in != 1.0 && !k.closes) {
            EXPECT_EQ(c.cells(c.t() + 12, c.x() + 19, 3), "   ");
        }
    }
}

TEST(CalcScenario, EntryLineShowsWhatWasTaken) {
    struct { const char* keys; const char* shown; } cases[] = {
        {"1234567890123", "123,456,789,012.00"},   // the thirteenth digit only flashes
        {" ", "0.00"},                             // a lone sign
        {" 5", "-5.00"},
        {"1.5.2", "1.52"},
        {"1.\b\b.5", "5.00"},                      // the point stays used after backspace
        {"12x.5", "0.50"},                         // X frees the point again
        {"12c.5", "0.50"},
        {"\b", ""},                                // only flashes: nothing printed
    };
    for (auto& k : cases) {
        Calc c;
        c.typed(k.keys);
        ASSERT_TRUE(c.run());
        EXPECT_EQ(c.entry_line(), field(k.shown)) << k.keys;
        EXPECT_EQ(c.rig.attr(c.t() + 6, c.x() + 4), 0x70);
    }
}

TEST(CalcScenario, AFlashCoversExactlyItsFace) {
    // The flash leaves the face in 7 on 0; the cell left of it and the shade right
    // of it keep their colours.
    struct { const char* keys; int dx, dy, width; } cases[] = {
        {"+", 23, 8, 3}, {" ", 14, 14, 7}, {"\b", 2, 16, 4}, {"5", 8, 10, 3},
        {"x", 8, 16, 3}, {"c", 19, 10, 3}, {".", 8, 14, 3}, {"4/", 23, 12, 3},
    };
    for (auto& k : cases) {
        Calc c;
        c.typed(k.keys);
        ASSERT_TRUE(c.run());
        const int r = c.t() + k.dy, left = c.x() + k.dx;
        for (int col = left; col < left + k.width; ++col) EXPECT_EQ(c.rig.attr(r, col), 0x07) << k.keys << col;
        EXPECT_NE(c.rig.attr(r, left - 1), 0x07) << k.keys;
        EXPECT_EQ(c.cells(r, left + k.width, 1), T("▌")) << k.keys;
        EXPECT_EQ(c.rig.attr(r, left + k.width), 0x40) << k.keys;
    }

    Calc digits;                                    // the next digit puts the others back
    digits.typed("56");
    ASSERT_TRUE(digits.run());
    EXPECT_EQ(digits.rig.attr(digits.t() + 10, digits.x() + 9), 0x70);
    EXPECT_EQ(digits.rig.attr(digits.t() + 10, digits.x() + 15), 0x07);
}

TEST(CalcScenario, DivisionRefusedKeepsTheEntry) {
    struct { const char* keys; double accum; const char* entry; } cases[] = {
        {"10+0/", 10, "0"}, {"10+ 2/", 10, "-2"}, {"4/", 0, "4"}, {"10+4/", 2.5, ""},
    };
    for (auto& k : cases) {
        Calc c;
        c.typed(k.keys);
        ASSERT_TRUE(c.run());
        EXPECT_EQ(c.w().ACCUM, k.accum) << k.keys;
        EXPECT_EQ(c.w().ENTRY, k.entry) << k.keys;
    }
}

TEST(CalcScenario, OverflowClearsEverythingAndStaysOpen) {
    Calc c;
    c.result = 1.0;
    c.rig.keep_screens();
    c.typed("999999999999+999999999999+").key(key::ESC);  // ESC accepts the message
    ASSERT_TRUE(c.run());
    EXPECT_TRUE(c.rig.was_shown("ERROR: OVERFLOW"));
    EXPECT_EQ(c.w().ACCUM, 0);
    EXPECT_EQ(c.accum_line(), field("0.00"));
    EXPECT_EQ(c.entry_line(), field("0.00"));

    Calc big;                                       // a product too big to be shown
    big.rig.keep_screens();
    big.typed("1000000+100000000*").key(key::ESC).typed("6+");
    ASSERT_TRUE(big.run());
    EXPECT_TRUE(big.rig.was_shown("ERROR: OVERFLOW"));
    EXPECT_EQ(big.w().ACCUM, 6);
}

TEST(CalcScenario, WindowMovesWithinItsLimits) {
    struct { std::string k; int n, x, y; } cases[] = {
        {key::LEFT, 3, 2, 10}, {key::RIGHT, 60, 50, 10}, {key::UP, 9, 3, 6}, {key::DOWN, 9, 3, 13},
    };
    for (auto& k : cases) {
        Calc c;
        c.paint();
        const auto before = c.screen();
        for (int i = 0; i < k.n; ++i) c.key(k.k);
        ASSERT_TRUE(c.run());
        EXPECT_EQ(c.x(), k.x);
        EXPECT_EQ(c.w().CALCY, k.y);
        const int t = k.y - 5;
        EXPECT_EQ(c.cells(t, k.x, 1), T("╔"));
        EXPECT_EQ(c.cells(t + 17, k.x + 27, 1), T("╝"));
        EXPECT_EQ(c.rig.attr(t, k.x), 0x4C);
        // Left of the window the screen is as it was: nothing dragged along.
        if (k.x > 2) {
            EXPECT_EQ(c.rig.pc.screen.cell(t + 3, k.x - 1), before[(t + 2) * 80 + k.x - 2]);
        }
    }
}

TEST(CalcScenario, PopupsOpenBesideTheWindow) {
    struct { int x, fn, mem; } cases[] = {{40, 69, 69}, {41, 29, 70}, {43, 31, 72}, {44, 32, 34}, {50, 38, 40}};
    for (auto& k : cases) {
        for (char popup : {'F', 'M'}) {
            Calc c;
            for (int i = 3; i < k.x; ++i) c.key(key::RIGHT);
            c.key(std::string(1, popup));   // exactly this key, past Caps Lock
            ASSERT_TRUE(c.run());
            const int left = popup == 'F' ? k.fn : k.mem, right = left + (popup == 'F' ? 9 : 6);
            const int bottom = c.t() + (popup == 'F' ? 14 : 16);
            EXPECT_EQ(c.cells(c.t() + 6, left, 1), T("╔")) << k.x << popup;
            EXPECT_EQ(c.cells(bottom, right, 1), T("╝")) << k.x << popup;
            EXPECT_EQ(c.rig.attr(c.t() + 6, left), 0x1C);
            EXPECT_EQ(c.cells(c.t() + 7, left + 2, popup == 'F' ? 6 : 3), popup == 'F' ? " SENO " : " + ");
            EXPECT_EQ(c.rig.attr(c.t() + 7, left + 3), 0x70);
        }
    }
}

TEST(CalcScenario, FunctionsWorkOnTheAccumulatorAndKeepTheEntry) {
    Calc c;
    c.typed("1+7fc");
    ASSERT_TRUE(c.run());
    EXPECT_DOUBLE_EQ(c.w().ACCUM, std::cos(1.0));
    EXPECT_EQ(c.w().ENTRY, "7");
    EXPECT_EQ(c.accum_line(), field("0.54"));
    EXPECT_EQ(c.cells(c.t() + 6, 33, 9), std::string(9, ' '));   // the pop-up is gone again

    Calc esc;                                       // F, Esc: only the accumulator is printed
    esc.typed("f").key(key::ESC);
    ASSERT_TRUE(esc.run());
    EXPECT_EQ(esc.accum_line(), field("0.00"));
    EXPECT_EQ(esc.w().ACCUM, 0);
}

TEST(CalcScenario, SquareRoot) {
    Calc c;
    c.typed("2+r");
    ASSERT_TRUE(c.run());
    EXPECT_DOUBLE_EQ(c.w().ACCUM, std::sqrt(2.0));
    EXPECT_EQ(c.accum_line(), field("1.41"));

    Calc neg;
    neg.rig.keep_screens();
    neg.typed("9-5r").key(key::ESC);
    ASSERT_TRUE(neg.run());
    EXPECT_TRUE(neg.rig.was_shown("ERROR : NO SE PUEDE CALCULAR LA RAIZ"));
    EXPECT_EQ(neg.w().ACCUM, -9);
    EXPECT_EQ(neg.w().ENTRY, "5");
}

TEST(CalcScenario, LogOfNothingAndMemoryOverZeroAnswerAndStay) {
    struct { const char* keys; const char* msg; double accum, mem; } cases[] = {
        {"fl", "ERROR : NO SE PUEDE CALCULAR EL LOGARITMO", 0, 0},
        {"1-fl", "ERROR : NO SE PUEDE CALCULAR EL LOGARITMO", -1, 0},
        {"m/", "ERROR : NO SE PUEDE DIVIDIR LA MEMORIA", 0, 0},
    };
    for (auto& k : cases) {
        Calc c;
        c.rig.keep_screens();
        c.typed(k.keys).key(key::ESC).typed("3+");   // still in the calculator afterwards
        ASSERT_TRUE(c.run()) << k.keys;
        EXPECT_TRUE(c.rig.was_shown(k.msg)) << k.keys;
        EXPECT_EQ(c.w().ACCUM, k.accum + 3);
        EXPECT_EQ(c.w().MEMREG, k.mem);
    }
}

TEST(CalcScenario, MemoryLineAndItsColours) {
    Calc c;
    c.typed("25+m+");
    ASSERT_TRUE(c.run());
    EXPECT_EQ(c.w().MEMREG, 25);
    EXPECT_EQ(c.cells(c.t() + 1, c.x() + 2, 24), "M " + field("25.00"));
    EXPECT_EQ(c.rig.attr(c.t() + 1, c.x() + 2), 0x70);
    EXPECT_EQ(c.rig.attr(c.t() + 1, c.x() + 25), 0x70);

    Calc clr;
    clr.typed("25+m+mc");
    ASSERT_TRUE(clr.run());
    EXPECT_EQ(clr.w().MEMREG, 0);
    EXPECT_EQ(clr.rig.attr(clr.t() + 1, clr.x() + 2), 0x4C);   // the window's own colours
    EXPECT_EQ(clr.rig.attr(clr.t() + 1, clr.x() + 25), 0x4C);

    Calc div;
    div.typed("100+m+4m/");
    ASSERT_TRUE(div.run());
    EXPECT_EQ(div.w().MEMREG, 25);
    EXPECT_EQ(div.w().ENTRY, "4");
    EXPECT_EQ(div.w().ACCUM, 100);
}

TEST(CalcScenario, HugeMemoryStaysInsideTheWindow) {
    Calc c;
    c.typed("999999999999+m+m*");               // about 1E+24: the "%" form, far too wide
    ASSERT_TRUE(c.run());
    EXPECT_EQ(c.cells(c.t() + 1, c.x() + 2, 5), "M %99");
    EXPECT_EQ(c.cells(c.t() + 1, c.x() + 26, 2), " " + T("║"));   // frame untouched
    EXPECT_EQ(c.rig.attr(c.t() + 1, c.x() + 26), 0x4C);
}

TEST(CalcScenario, UnknownKeysShowTheValidOnes) {
    for (const std::string& k : {std::string("m"), key::F11, std::string("?")}) {
        {   // The ten lines in their window; the caller's lines are left alone.
            Calc open;
            open.key(k);
            ASSERT_TRUE(open.run());
            const std::string shown = open.rig.text();
            EXPECT_NE(shown.find("/ PARA LA DIVISION        + PARA LA SUMA"), std::string::npos) << shown;
            EXPECT_NE(shown.find("ESC - TERMINA"), std::string::npos) << shown;
            EXPECT_EQ(open.rig.s.st.LINES(4), "");
        }
        Calc c;
        c.key(k).key("Z");           // Z closes the list
        ASSERT_TRUE(c.run());
        EXPECT_EQ(c.rig.face.tones.size(), 4u);   // the warning tune
        EXPECT_EQ(c.w().ACCUM, 0);
    }
}

TEST(CalcScenario, HelpWithItsOwnTopicThenTheCallersAgain) {
    Calc c;
    c.rig.write_file("VELMIR.HLP", ":CALCU\r\nAYUDA DE LA CALCULADORA\r\n~~\r\n");
    c.rig.s.st.HELPKEY = "PPAL";
    c.key(key::F1);
    ASSERT_TRUE(c.run());
    EXPECT_NE(c.rig.text().find("AYUDA DE LA CALCULADORA"), std::string::npos);

    Calc back;
    back.rig.write_file("VELMIR.HLP", ":CALCU\r\nAYUDA DE LA CALCULADORA\r\n~~\r\n");
    back.rig.s.st.HELPKEY = "PPAL";
    back.key(key::F1).key(key::ESC).key(key::ESC);
    EXPECT_FALSE(back.run());
    EXPECT_EQ(back.rig.s.st.HELPKEY, "PPAL");
}

TEST(CalcScenario, ClosingRestoresTheWholeScreen) {
    Calc c;
    c.paint();
    c.rig.pc.screen.color(3, 1);
    const auto before = c.screen();
    c.typed("12+").key(key::RIGHT).key(key::DOWN).typed("fs").typed("m+").key("q").key("Z");
    c.key(key::DOWN).key(key::DOWN).key(key::DOWN).key(key::DOWN).typed("m*").key(key::ESC);
    EXPECT_FALSE(c.run());
    EXPECT_TRUE(c.screen() == before);
    EXPECT_EQ(c.rig.pc.screen.color_attr(), 0x07);
    EXPECT_FALSE(c.rig.pc.screen.cursor_visible());
    EXPECT_FALSE(c.rig.s.st.CALCOPEN);
    EXPECT_FALSE(c.rig.pc.kbd.pending());
}

TEST(CalcScenario, OpenedOnceOnly) {
    Calc c;
    c.paint();
    const auto before = c.screen();
    c.rig.s.st.CALCOPEN = true;
    c.result = 1.0;
    EXPECT_FALSE(c.run());
    EXPECT_EQ(c.result, 1.0);
    EXPECT_TRUE(c.screen() == before);
    EXPECT_EQ(c.rig.face.waits, 0);

    // F12 into the diary, F11 there: no second calculator; the next key leaves the
    // diary and the calculator goes on with its own result.
    Calc nest;
    nest.paint();
    const auto under = nest.screen();
    nest.result = 1.0;
    nest.key(key::F12).key(key::F11).key(key::ESC).typed("5+").key(key::ESC);
    EXPECT_FALSE(nest.run());
    EXPECT_EQ(nest.result, 5);
    EXPECT_TRUE(nest.screen() == under);
    EXPECT_FALSE(nest.rig.s.st.DIARYOPEN);
}
