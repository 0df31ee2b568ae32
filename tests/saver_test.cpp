/*
 * Runs the screen saver on a fake wall clock and checks its glyphs, its layout, its ticks and its
 * moves. Each BIGNUM scenario sets the time and the saver's state, scripts a pause and a key, and
 * then reads the screen, the tones and the state left behind. Tones serve as the count of ticks,
 * one for each second drawn. The place and LASTSECOND live in rig.s.st.saver, so they last from
 * one run to the next on the same rig.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "extras/saver.h"
#include "extras/saver_font.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "rig.h"
#include "state/transfer.h"

namespace {
// Every cell of the screen that shows something.
std::set<std::pair<int, int>> inked(const Rig& rig) {
    std::set<std::pair<int, int>> out;
    for (int r = 1; r <= 25; ++r)
        for (int c = 1; c <= 80; ++c)
            if (rig.ch(r, c) != ' ' && rig.ch(r, c) != 0) out.insert({r, c});
    return out;
}

// The clock as BIGNUM draws it for this time at these offsets.
void expect_clock(const Rig& rig, const std::string& time, int row, int col) {
    // Each of the eight characters of HH:MM:SS is 6 columns wide, hence 48. T turns the row back
    // into one byte per column before substr, since in UTF-8 a block takes several bytes and the
    // offsets would be wrong. With col 5 the first glyph starts at index 10, screen column 11.
    for (int r = 1; r <= 5; ++r) {
        std::string line;
        for (char ch : time) line += GLYPHROW(GLYPHNO(ch), r);
        EXPECT_EQ(U(T(rig.row(row + r)).substr(col + 6 - 1, 48)), U(line)) << "glyph row " << r;
    }
    EXPECT_EQ(rig.row(row + 6).substr(col + 13, 34), " SISTEMA DE PROTECCION DE PANTALLA");
    EXPECT_EQ(rig.row(row + 7).substr(col + 13, 34), " PRESIONE UNA TECLA PARA CONTINUAR");
}
}  // namespace

TEST(Saver, FontGlyphsAndTheirNumbers) {
    // The last two entries show that a character without a glyph of its own gets number 10, the
    // same as '0'.
    struct { char ch; int g; } map[] = {{'1', 1}, {'9', 9}, {'0', 10}, {':', 11},
                                        {'-', 12}, {'.', 13}, {'A', 10}, {' ', 10}};
    for (auto& m : map) EXPECT_EQ(GLYPHNO(m.ch), m.g) << m.ch;

    const char* eight[] = {"█████ ", "█   █ ", "█████ ", "█   █ ", "█████ "};
    const char* colon[] = {"      ", "  █   ", "      ", "  █   ", "      "};
    // The dot is 3 columns wide where the other glyphs checked here have 6.
    const char* dot[] = {"   ", "   ", "   ", "   ", "  █"};
    for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(U(GLYPHROW(8, r)), eight[r - 1]) << r;
        EXPECT_EQ(U(GLYPHROW(11, r)), colon[r - 1]) << r;
        EXPECT_EQ(U(GLYPHROW(13, r)), dot[r - 1]) << r;
        EXPECT_EQ(U(GLYPHROW(1, r)), "  █   ") << r;
    }
    EXPECT_EQ(U(GLYPHROW(12, 3)), "▄▄▄▄▄ ");
}

TEST(Saver, LayoutAtRowOffsetFifteenAndTheKeyIsUsedUp) {
    Rig rig;
    rig.face.set_wall(2026, 3, 1, 12, 34, 53);
    rig.s.st.saver.SAVERROW = 15;
    rig.s.st.saver.SAVERCOL = 5;
    // 2 differs from the starting second 53, so the clock is drawn at once. The key is already
    // waiting, so one tick is all that happens.
    rig.s.st.saver.LASTSECOND = 2;   // this second ticks, no move
    rig.face.key(key::F1);
    EXPECT_FALSE(rig.run([&] { BIGNUM(rig.s, "HORA"); }));

    const char* digits[] = {
        "  █   █████       █████ █   █       █████ █████ ",
        "  █       █   █       █ █   █   █   █         █ ",
        "  █   █████         ███ █████       █████   ███ ",
        "  █   █       █       █     █   █       █     █ ",
        "  █   █████       █████     █       █████ █████ ",
    };
    // Offset 15 puts the glyphs on rows 16 to 20 and the two messages on 21 and 22. Offset 5 gives
    // 10 blanks, then 48 columns of clock and 22 blanks to fill the 80.
    for (int r = 0; r < 5; ++r) EXPECT_EQ(rig.row(16 + r), std::string(10, ' ') + digits[r] + std::string(22, ' ')) << r;
    EXPECT_EQ(rig.row(21), std::string(18, ' ') + " SISTEMA DE PROTECCION DE PANTALLA" + std::string(28, ' '));
    EXPECT_EQ(rig.row(22), std::string(18, ' ') + " PRESIONE UNA TECLA PARA CONTINUAR" + std::string(28, ' '));
    for (int r : {1, 15, 23, 25}) EXPECT_EQ(rig.row(r), std::string(80, ' ')) << r;

    EXPECT_FALSE(rig.pc.kbd.pending());           // both bytes of F1 taken
    EXPECT_EQ(rig.pc.screen.color_attr(), 7);
    ASSERT_EQ(rig.face.tones.size(), 1u);
    EXPECT_EQ(rig.face.tones[0].hz, 49);
    EXPECT_NEAR(rig.face.tones[0].ms, 31.25, 0.01);
}

TEST(Saver, MovesAtSecondZeroAndOnlyAColourDisplayChangesColour) {
    for (int16_t colour : {-1, 0}) {
        SCOPED_TRACE(colour);
        Rig rig;
        rig.s.st.COLORFLAG = colour;
        rig.face.set_wall(2026, 3, 1, 12, 34, 58);
        rig.s.st.saver.LASTSECOND = 7;
        rig.s.st.saver.SAVERROW = 10;
        rig.s.st.saver.SAVERCOL = 3;
            rig.face.pause(2500).key("x");   // 12:34:58 -> 12:35:00.5
        rig.run([&] { BIGNUM(rig.s, "HORA"); });

        const SaverWork& w = rig.s.st.saver;
        EXPECT_EQ(rig.face.tones.size(), 3u);   // :58, :59 and :00
        EXPECT_EQ(w.LASTSECOND, 0);
        // The new place is checked by its range only. At the largest offsets, 15 and 19, the clock
        // still fits: its last message is on row 22 and its digits end at column 72.
        ASSERT_GE(w.SAVERROW, 1);
        ASSERT_LE(w.SAVERROW, 15);
        ASSERT_GE(w.SAVERCOL, 1);
        ASSERT_LE(w.SAVERCOL, 19);
        // Only the clock at its new place is on the screen: the old one is gone.
        expect_clock(rig, "12:35:00", w.SAVERROW, w.SAVERCOL);
        for (auto [r, c] : inked(rig)) {
            EXPECT_GE(r, w.SAVERROW + 1);
            EXPECT_LE(r, w.SAVERROW + 7);
        }
        // The glyph of the leading '1' is blank in this corner, so only the attribute is of use
        // here.
        const uint8_t a = rig.attr(w.SAVERROW + 1, w.SAVERCOL + 6);   // a digit cell
        if (colour) {
            EXPECT_GE(a, 1);
            EXPECT_LE(a, 15);
        } else {
            EXPECT_EQ(a, 7);
        }
        EXPECT_EQ(rig.pc.screen.color_attr(), 7);
    }
}

TEST(Saver, TicksOncePerSecondWithoutSpinningAndNextRunStartsInPlace) {
    Rig rig;
    rig.s.st.COLORFLAG = -1;
    rig.face.set_wall(2026, 3, 1, 8, 0, 0);
    rig.face.pause(40'000).key(" ");
    rig.run([&] { BIGNUM(rig.s, "HORA"); });
    // LASTSECOND starts at 0: the first tick is at second 1, then one per second.
    EXPECT_EQ(rig.face.tones.size(), 40u);
    // About two waits a second are allowed; a loop that polled the clock would need far more.
    EXPECT_LT(rig.face.waits, 2 * 41);
    const int row = rig.s.st.saver.SAVERROW, col = rig.s.st.saver.SAVERCOL;
    expect_clock(rig, "08:00:40", row, col);

    // The next run starts where the last one ended.
    rig.face.tones.clear();
    // The fake time stands at 08:00:40 after the first run, so three more seconds give 08:00:43.
    // No second 0 falls in between, so the clock must not move.
    rig.face.pause(3000).key(" ");
    rig.run([&] { BIGNUM(rig.s, "HORA"); });
    expect_clock(rig, "08:00:43", row, col);
}

TEST(Saver, WithoutAModeTextTheProgramEnds) {
    Rig rig;
    // The message is written at the top left before the throw, so it can still be read from the
    // screen afterwards.
    EXPECT_THROW(BIGNUM(rig.s, ""), EndProgram);
    EXPECT_EQ(rig.row(1).substr(0, 64),
              "FALTA PASAR EL VALOR DE NUM$ A SER REPRESENTADO EN MODULO BIGNUM");
}
