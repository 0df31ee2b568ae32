#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "platform/basic_error.h"
#include "platform/cp437.h"
#include "rig.h"

namespace {
std::string row_of(const Screen& sc, int r) {
    std::string cp;
    for (int c = 1; c <= Screen::COLS; ++c) cp += static_cast<char>(sc.cell(r, c).ch);
    return U(cp);
}
// A UTF-8 row filled up with blanks to 80 characters.
std::string pad(const std::string& s) { return s + std::string(80 - T(s).size(), ' '); }
}  // namespace

TEST(PlatformScreen, OffScreenCellsReadZeroAndIgnoreWrites) {
    Screen sc;
    const auto before = sc.version();
    for (auto [r, c] : {std::pair{0, 1}, {26, 1}, {1, 0}, {1, 81}, {-5, 200}}) {
        sc.set_cell(r, c, Cell{'X', 0x1F});
        sc.set_char(r, c, 'Y');
        sc.set_attr(r, c, 0x4E);
        EXPECT_EQ(sc.cell(r, c), (Cell{0, 0})) << r << "," << c;
    }
    EXPECT_EQ(sc.at(-1), (Cell{0, 0}));
    EXPECT_EQ(sc.at(2000), (Cell{0, 0}));
    sc.put(2000, Cell{'Z', 7});
    EXPECT_EQ(sc.version(), before);
    // Linear offsets run on into the next row.
    sc.put(79, Cell{'A', 7});
    sc.put(80, Cell{'B', 7});
    EXPECT_EQ(sc.cell(1, 80).ch, 'A');
    EXPECT_EQ(sc.cell(2, 1).ch, 'B');
    EXPECT_GT(sc.version(), before);
}

TEST(PlatformScreen, ColourNumbersFormTheAttribute) {
    Screen sc;
    struct { int fg, bg; uint8_t attr; } cases[] = {
        {7, 0, 0x07}, {15, 1, 0x1F}, {0, 12, 0x40}, {30, 1, 0x9E}, {16, 0, 0x80}, {14, 15, 0x7E},
    };
    for (auto& c : cases) {
        sc.color(c.fg, c.bg);
        EXPECT_EQ(sc.color_attr(), c.attr) << c.fg << " on " << c.bg;
    }
    EXPECT_THROW(sc.color(32, 0), BasicError);
}

TEST(PlatformScreen, PrintWrapsAfterColumn80OnlyWhenMoreFollows) {
    Screen sc;
    sc.color(14, 1);
    sc.locate(3, 1);
    sc.print(std::string(80, 'A'));      // a full row and a line feed: one row down
    EXPECT_EQ(sc.row(), 4);
    EXPECT_EQ(sc.col(), 1);
    sc.print(std::string(81, 'B'), false);  // the 81st character opens row 5
    EXPECT_EQ(row_of(sc, 4), std::string(80, 'B'));
    EXPECT_EQ(row_of(sc, 5), pad("B"));
    EXPECT_EQ(sc.row(), 5);
    EXPECT_EQ(sc.col(), 2);
    EXPECT_EQ(sc.cell(5, 1).attr, 0x1E);
    EXPECT_EQ(sc.cell(5, 2).attr, 0x07);
    // Control bytes are glyphs, not commands.
    sc.locate(6, 1);
    sc.print(std::string("\x01\x0d\x0a", 3), false);
    EXPECT_EQ(row_of(sc, 6), pad("☺♪◙"));
}

TEST(PlatformScreen, LeavingTheRegionBottomScrollsOnlyTheRegion) {
    Screen sc;
    sc.locate(1, 1);
    sc.print("HEADER");
    sc.locate(25, 1);
    sc.print("FOOTER", false);
    sc.view_print(2, 4);
    EXPECT_EQ(sc.row(), 2);
    sc.color(7, 1);
    sc.print("ONE");
    sc.print("TWO");
    sc.print("THREE");      // the line feed from row 4 scrolls rows 2-4
    EXPECT_EQ(row_of(sc, 1), pad("HEADER"));
    EXPECT_EQ(row_of(sc, 2), pad("TWO"));
    EXPECT_EQ(row_of(sc, 3), pad("THREE"));
    EXPECT_EQ(row_of(sc, 4), pad(""));
    EXPECT_EQ(sc.cell(4, 1).attr, 0x17);  // the new row in the current colour
    EXPECT_EQ(row_of(sc, 25), pad("FOOTER"));
    EXPECT_EQ(sc.row(), 4);

    sc.cls();
    EXPECT_EQ(row_of(sc, 1), pad("HEADER"));
    EXPECT_EQ(row_of(sc, 3), pad(""));
    EXPECT_EQ(sc.cell(3, 80).attr, 0x17);
    EXPECT_EQ(row_of(sc, 25), pad("FOOTER"));
    EXPECT_EQ(sc.row(), 2);
    EXPECT_EQ(sc.col(), 1);
    EXPECT_THROW(sc.view_print(5, 3), BasicError);
    EXPECT_THROW(sc.locate(26, 1), BasicError);
}

// Cells that bring their colours print as the same characters printed in those
// colours would: the same wraps, scrolls and cursor, from any column, any length.
TEST(PlatformScreen, CellsPrintAsTheirTextWould) {
    for (int col : {1, 2, 40, 80}) {
        for (size_t n : {0, 1, 7, 8, 15, 16, 17, 79, 80, 81, 200}) {
            for (bool newline : {false, true}) {
                Screen by_text, by_cells;
                std::vector<Cell> cells;
                for (Screen* sc : {&by_text, &by_cells}) {
                    sc->view_print(3, 6);
                    sc->locate(6, col);
                }
                for (size_t i = 0; i < n; ++i) {
                    const Cell c{static_cast<uint8_t>('A' + i % 26), static_cast<uint8_t>(1 + i % 3)};
                    cells.push_back(c);
                    by_text.set_color_attr(c.attr);
                    by_text.print(std::string(1, static_cast<char>(c.ch)), false);
                }
                by_text.set_color_attr(cells.empty() ? 7 : cells.back().attr);
                by_text.print("", newline);
                by_cells.set_color_attr(by_text.color_attr());
                by_cells.print(std::span<const Cell>(cells), newline);
                for (int r = 1; r <= Screen::ROWS; ++r)
                    for (int c = 1; c <= Screen::COLS; ++c)
                        ASSERT_EQ(by_cells.cell(r, c), by_text.cell(r, c)) << col << " " << n << " " << r << "," << c;
                EXPECT_EQ(by_cells.row(), by_text.row());
                EXPECT_EQ(by_cells.col(), by_text.col());
            }
        }
    }
}

// Characters into cells for every length of a field and some: each in its place.
TEST(PlatformScreen, CharactersIntoCellsAtEveryLength) {
    for (size_t n = 0; n <= 50; ++n) {
        std::string text;
        for (size_t i = 0; i < n; ++i) text += static_cast<char>(0x80 + i);
        std::vector<Cell> out(n + 2, Cell{'.', 0});
        to_cells(out.data() + 1, text, 0x1E);
        EXPECT_EQ(out.front(), (Cell{'.', 0})) << n;
        EXPECT_EQ(out.back(), (Cell{'.', 0})) << n;
        for (size_t i = 0; i < n; ++i) EXPECT_EQ(out[i + 1], (Cell{static_cast<uint8_t>(0x80 + i), 0x1E})) << n << " " << i;
    }
}

TEST(PlatformScreen, RigReadsRowsAsUtf8) {
    Rig rig;
    rig.pc.screen.locate(2, 1);
    rig.pc.screen.print(T("CONTRASEÑA ═"));
    EXPECT_EQ(rig.row(2), pad("CONTRASEÑA ═"));
    EXPECT_EQ(rig.text().substr(0, 81), pad("") + "\n");
}

// A long listing scrolls a region thousands of times: rows inside stay in order,
// rows outside stay put, and the linear offsets still name the cells shown.
TEST(PlatformScreen, ManyScrollsKeepEveryRowInItsPlace) {
    Screen sc;
    for (int r = 1; r <= Screen::ROWS; ++r) {
        sc.locate(r, 1);
        sc.print("FIJA " + std::to_string(r), false);
    }
    sc.view_print(6, 24);
    for (int i = 1; i <= 1000; ++i) sc.print("LINEA " + std::to_string(i));
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(row_of(sc, r), pad("FIJA " + std::to_string(r)));
    EXPECT_EQ(row_of(sc, 25), pad("FIJA 25"));
    for (int r = 6; r <= 23; ++r) EXPECT_EQ(row_of(sc, r), pad("LINEA " + std::to_string(983 + r - 6)));
    EXPECT_EQ(row_of(sc, 24), pad(""));
    for (int r = 1; r <= Screen::ROWS; ++r)
        for (int c = 1; c <= Screen::COLS; ++c)
            ASSERT_EQ(sc.at((r - 1) * 80 + c - 1), sc.cell(r, c)) << r << "," << c;
    for (int off : {0, 5 * 80, 5 * 80 + 7, 17 * 80 + 79, 24 * 80}) {
        sc.put(off, Cell{'#', 0x1F});
        EXPECT_EQ(sc.cell(off / 80 + 1, off % 80 + 1), (Cell{'#', 0x1F})) << off;
    }
    // Another region over rows that have turned: still in order.
    sc.view_print(10, 12);
    sc.locate(12, 1);
    sc.print("NUEVA");      // over LINEA 989, then the region scrolls
    EXPECT_EQ(row_of(sc, 10), pad("LINEA " + std::to_string(983 + 11 - 6)));
    EXPECT_EQ(row_of(sc, 11), pad("NUEVA 989"));
    EXPECT_EQ(row_of(sc, 12), pad(""));
    EXPECT_EQ(row_of(sc, 13), pad("LINEA " + std::to_string(983 + 13 - 6)));
}
