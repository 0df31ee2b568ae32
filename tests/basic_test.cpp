/*
 * Checks the BASIC-style number and text helpers, the conversion between UTF-8 and code page 437,
 * and the error table, each against literal values. The tests share no state, so their order does
 * not matter.
 */
#include "screen/basic.h"

#include <gtest/gtest.h>

#include "platform/basic_error.h"
#include "platform/cp437.h"

// The first place holds the sign, blank unless negative, and a zero before the point is dropped.
// Seven digits still print in full; 1e7 takes the exponent form.
TEST(BasicText, NumbersAreWrittenWithASignPlace) {
    struct { float v; const char* text; } cases[] = {
        {7, " 7"}, {-2.5f, "-2.5"}, {0.5f, " .5"}, {-0.25f, "-.25"}, {0, " 0"},
        {61, " 61"}, {1234567, " 1234567"}, {1e7f, " 1E+07"}, {3.25f, " 3.25"},
    };
    for (auto& c : cases) EXPECT_EQ(STR(c.v), c.text) << c.v;
    EXPECT_EQ(STRD(3.25), " 3.25");
    EXPECT_EQ(STRD(-1234567.89), "-1234567.89");
}

TEST(BasicText, ValReadsTheNumberAtTheStart) {
    EXPECT_EQ(VAL("12AB"), 12);
    EXPECT_EQ(VAL("  -3.5x"), -3.5);
    EXPECT_EQ(VAL("ABC"), 0);
    EXPECT_EQ(VAL(""), 0);
    // A blank between digits is skipped and does not end the number.
    EXPECT_EQ(VAL("1 2"), 12);
    EXPECT_EQ(VAL("2E3"), 2000);
}

TEST(BasicText, HalvesRoundToTheEvenNeighbour) {
    EXPECT_EQ(CINT(2.5), 2);
    EXPECT_EQ(CINT(3.5), 4);
    EXPECT_EQ(CINT(-2.5), -2);
    EXPECT_EQ(CINT(29.5), 30);
    EXPECT_EQ(CINT(22.5), 22);
    // 40000 lies beyond a 16-bit integer, so it raises an error instead of wrapping.
    EXPECT_THROW(CINT(40000), BasicError);
}

TEST(BasicText, SlicesAndSearch) {
    EXPECT_EQ(MID("ABCDEF", 2, 3), "BCD");
    EXPECT_EQ(MID("ABC", 5), "");
    // Positions count from 1, which leaves 0 free to mean not found.
    EXPECT_EQ(INSTR("XX/B3ROSA", "/B"), 3);
    EXPECT_EQ(INSTR("ABC", "Z"), 0);
    EXPECT_EQ(LTRIM("  AB "), "AB ");
    EXPECT_EQ(RTRIM("  AB  "), "  AB");
    EXPECT_EQ(UCASE("abc\xa4"), "ABC\xa4");
    EXPECT_THROW(LEFT("A", -1), BasicError);
}

TEST(Cp437, RoundTripsEveryByte) {
    for (int b = 1; b < 256; ++b) {
        std::string one(1, static_cast<char>(b));
        EXPECT_EQ(T(U(one)), one) << b;
    }
    // The literal is split because A is a hex digit and would otherwise join the \xa5 escape.
    EXPECT_EQ(T("CONTRASEÑA"), "CONTRASE\xa5" "A");
    EXPECT_EQ(T("═║░"), "\xcd\xba\xb0");
    EXPECT_EQ(U("\x01\x7f"), "☺⌂");
}

TEST(ErrorCodes, OneTableOfNumbersAndWords) {
    EXPECT_EQ(err::DISK_FULL, 61);
    EXPECT_STREQ(err::text(err::DISK_FULL), "disco lleno");
    EXPECT_STREQ(err::text(err::PERMISSION_DENIED), "permiso denegado o disco de solo lectura");
    EXPECT_STREQ(err::text(9), "error del programa");   // no words of its own
    try {
        RAISE(err::FILE_NOT_FOUND);
    } catch (const BasicError& e) {
        EXPECT_EQ(e.code, 53);
    }
}
