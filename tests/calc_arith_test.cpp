/*
 * Checks the calculator's arithmetic without its window: how numbers are typed, combined, kept in
 * memory and written out. The cases drive a CalcWork directly, where ENTRY holds the typed text
 * and ACCUM the running total. Operations that can be refused report it by their return value, and
 * the tests check both that answer and what the refusal leaves in the fields. The popup cases need
 * no CalcWork, only a column.
 */
#include "calculator/calc_arith.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace calc;

// The field is 22 characters: 15 positions for digits and sign, 4 commas, the point and 2
// decimals. A number that needs a 16th position gets a leading % and runs over the width.
TEST(CalcFormat, PrintUsingRule) {
    struct { double v; const char* text; } cases[] = {
        {0, "                  0.00"},
        {3.25, "                  3.25"},
        {-3.25, "                 -3.25"},
        {-0.5, "                 -0.50"},
        {0.125, "                  0.13"},       // a half cent goes up
        {2.675, "                  2.68"},       // also when its binary form is below half
        {1.005, "                  1.01"},
        {-2.675, "                 -2.68"},
        {0.005, "                  0.01"},
        {999.995, "              1,000.00"},    // the carry reaches a new group
        {2.674999, "                  2.67"},
        {-0.001, "                  0.00"},      // nothing left to be negative
        {1234567.891, "          1,234,567.89"},
        {-999999999999.0, "   -999,999,999,999.00"},
        {999999999999999.0, "999,999,999,999,999.00"},           // all 15 positions
        {-99999999999999.0, "-99,999,999,999,999.00"},           // sign takes the 15th
        {1.0 / 3, "                  0.33"},
        {1e15, "%1,000,000,000,000,000.00"},
        {-999999999999999.0, "%-999,999,999,999,999.00"},
    };
    for (auto& c : cases) EXPECT_EQ(format(c.v), c.text) << c.v;
    EXPECT_EQ(format(1e20), "%100,000,000,000,000,000,000.00");
    for (auto& c : cases) {
        // Results marked % are longer than the field, so the width is checked only for the others.
        if (c.text[0] != '%') {
            EXPECT_EQ(format(c.v).size(), 22u) << c.v;
        }
    }
}

// A text with no digits yet, such as "-" or "-.", counts as 0, so a half-typed entry can be
// evaluated at any moment.
TEST(CalcEntry, ValueOfTheTypedCharacters) {
    struct { const char* e; double v; } cases[] = {
        {"", 0}, {"-", 0}, {"12.", 12}, {".5", 0.5}, {"-.", 0}, {"-12.5", -12.5},
        {"999999999999", 999999999999.0},
    };
    for (auto& c : cases) EXPECT_EQ(entry_value(c.e), c.v) << c.e;
}

TEST(CalcEntry, TwelveCharactersThenOnlyThePoint) {
    CalcWork c;
    for (int i = 0; i < 11; ++i) EXPECT_TRUE(add_digit(c, '9'));
    EXPECT_TRUE(add_digit(c, '8'));               // the twelfth
    EXPECT_FALSE(add_digit(c, '7'));              // the thirteenth
    EXPECT_EQ(c.ENTRY, "999999999998");
    EXPECT_TRUE(add_point(c));                    // a point even after twelve
    EXPECT_EQ(c.ENTRY, "999999999998.");

    // The minus and eleven ones fill the twelve places, so the next digit is refused.
    CalcWork n;
    change_sign(n);                               // "-" counts as a character
    for (int i = 0; i < 11; ++i) EXPECT_TRUE(add_digit(n, '1'));
    EXPECT_FALSE(add_digit(n, '1'));
    EXPECT_EQ(entry_value(n.ENTRY), -11111111111.0);
}

// The POINTSET flag decides, not the text: two backspaces turn "1.5" into "1", yet a new point is
// still refused until the entry is cleared.
TEST(CalcEntry, PointRules) {
    CalcWork c;
    add_digit(c, '1');
    EXPECT_TRUE(add_point(c));
    EXPECT_FALSE(add_point(c));                   // a second point is ignored
    add_digit(c, '5');
    EXPECT_EQ(c.ENTRY, "1.5");
    backspace(c);
    backspace(c);                                 // over the point: the flag stays
    EXPECT_EQ(c.ENTRY, "1");
    EXPECT_FALSE(add_point(c));
    clear_entry(c);
    EXPECT_TRUE(add_point(c));                    // taken again after X
    c.ACCUM = 4;
    clear_all(c);
    EXPECT_TRUE(add_point(c));                    // and after C
    EXPECT_EQ(c.ACCUM, 0);
}

// The sign key adds or removes a leading minus, and works on an empty entry too.
TEST(CalcEntry, SignAndBackspace) {
    CalcWork c;
    EXPECT_FALSE(backspace(c));                   // empty: nothing to drop
    change_sign(c);
    EXPECT_EQ(c.ENTRY, "-");
    EXPECT_EQ(entry_value(c.ENTRY), 0);
    add_digit(c, '7');
    EXPECT_EQ(entry_value(c.ENTRY), -7);
    change_sign(c);
    EXPECT_EQ(c.ENTRY, "7");
}

// Each operator applies to the number typed just before it, with no precedence: 5, then 5 * 3 =
// 15, 15 - 2 = 13 and 13 / 4 = 3.25.
TEST(CalcOperators, AddingMachineOrder) {
    CalcWork c;
    auto typed = [&](const char* e) { c.ENTRY = e; };
    typed("5"); add(c);
    typed("3"); EXPECT_TRUE(multiply(c));
    typed("2"); subtract(c);
    typed("4"); EXPECT_TRUE(divide(c));
    EXPECT_EQ(c.ACCUM, 3.25);

    CalcWork first;                               // "*" first: nothing reaches the total
    first.ENTRY = "6";
    multiply(first);
    EXPECT_EQ(first.ACCUM, 0);
}

// Refused are a negative divisor, one whose value is 0, and an accumulator of 0. Both fields must
// survive, so the typed number is still there.
TEST(CalcOperators, DivisionRefusedWithoutChange) {
    struct { double accum; const char* entry; } cases[] = {
        {10, "-2"}, {10, "0"}, {10, ""}, {10, "-"}, {0, "4"},
    };
    for (auto& k : cases) {
        CalcWork c;
        c.ACCUM = k.accum;
        c.ENTRY = k.entry;
        EXPECT_FALSE(divide(c)) << k.accum << " / " << k.entry;
        EXPECT_EQ(c.ACCUM, k.accum);
        EXPECT_EQ(c.ENTRY, k.entry);
    }
}

// The range is 999,999,999,999 either side of zero. The result of multiply follows a wider upper
// limit: 1e6 * 99999999 is above the range yet gives true, while 1e14 gives false.
TEST(CalcOperators, RangeAndShownProduct) {
    EXPECT_FALSE(out_of_range(999999999999.0));
    EXPECT_FALSE(out_of_range(-999999999999.0));
    EXPECT_TRUE(out_of_range(999999999999.01));
    EXPECT_TRUE(out_of_range(-1999999999998.0));

    CalcWork c;
    c.ACCUM = 1e6;
    c.ENTRY = "99999999";                         // 9.9e13: still shown, then out of range
    EXPECT_TRUE(multiply(c));
    // ACCUM is set again before each product, so that no case depends on what the one before left
    // there.
    c.ACCUM = 1e6;
    c.ENTRY = "100000000";                        // 1e14: not shown
    EXPECT_FALSE(multiply(c));
    c.ACCUM = -1e6;
    c.ENTRY = "1000000";                          // -1e12 below the range: not shown
    EXPECT_FALSE(multiply(c));
}

// A popup opens at x + 29 as long as that is safely inside the screen, else to the left, at x - 12
// for functions and x - 10 for memory. The function popup turns at x = 41 and the narrower memory
// popup only at x = 44.
TEST(CalcPopups, OpenRightWhileThereIsRoom) {
    struct { int x, fn, mem; } cases[] = {
        {3, 32, 32}, {40, 69, 69}, {41, 29, 70}, {43, 31, 72}, {44, 32, 34}, {50, 38, 40},
    };
    for (auto& c : cases) {
        EXPECT_EQ(function_popup_left(c.x), c.fn) << c.x;
        EXPECT_EQ(memory_popup_left(c.x), c.mem) << c.x;
        EXPECT_LE(function_popup_left(c.x) + 9, 80);
        EXPECT_LE(memory_popup_left(c.x) + 6, 80);
    }
}

// Zero and negative numbers are refused with ACCUM unchanged. The good case allows a small
// tolerance, since exp and the logarithm both round.
TEST(CalcFunctions, LogarithmOnlyOfPositiveNumbers) {
    for (double a : {0.0, -1.0}) {
        CalcWork c;
        c.ACCUM = a;
        EXPECT_FALSE(logarithm(c));
        EXPECT_EQ(c.ACCUM, a);
    }
    CalcWork e;
    e.ACCUM = std::exp(2.0);
    EXPECT_TRUE(logarithm(e));
    EXPECT_NEAR(e.ACCUM, 2.0, 1e-12);
}

// The operand is the entry, or the accumulator when the entry is 0. The register goes 25, 25 / 4 =
// 6.25, 6.25 * 4 = 25, 25 - 4 = 21, and C brings it to 0.
TEST(CalcMemory, OperandAndOperations) {
    CalcWork c;
    c.ACCUM = 25;
    EXPECT_EQ(memory_apply(c, '+'), MemResult::done);   // empty entry: the accumulator
    EXPECT_EQ(c.MEMREG, 25);
    c.ENTRY = "4";
    EXPECT_EQ(memory_apply(c, '/'), MemResult::done);   // the entry when it is not zero
    EXPECT_EQ(c.MEMREG, 6.25);
    EXPECT_EQ(c.ENTRY, "4");
    EXPECT_EQ(memory_apply(c, '*'), MemResult::done);
    EXPECT_EQ(memory_apply(c, '-'), MemResult::done);
    EXPECT_EQ(c.MEMREG, 21);
    EXPECT_EQ(memory_apply(c, 'C'), MemResult::done);
    EXPECT_EQ(c.MEMREG, 0);
}

// An entry of "0." falls back to the accumulator, which is 0 as well, so the division is refused
// and 7 stays.
TEST(CalcMemory, DivisionByZeroAndOverflowLeaveTheRegister) {
    CalcWork c;
    c.MEMREG = 7;
    c.ENTRY = "0.";                                     // entry 0 and accumulator 0
    EXPECT_EQ(memory_apply(c, '/'), MemResult::divide_by_zero);
    EXPECT_EQ(c.MEMREG, 7);

    // 1e300 times about 1e12 is beyond the largest double, near 1.8e308, so the old value is kept.
    CalcWork big;
    big.MEMREG = 1e300;
    big.ENTRY = "999999999999";
    EXPECT_EQ(memory_apply(big, '*'), MemResult::overflow);
    EXPECT_EQ(big.MEMREG, 1e300);
    EXPECT_EQ(format(big.MEMREG)[0], '%');              // no range of its own
}
