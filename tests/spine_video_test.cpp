/*
 * Runs the window, video and system calls against an emulated PC and compares what they leave with
 * what was there before. The window tests fill the screen with a pattern, take snapshots and also
 * read the raw store, in which saved windows form a stack: WINSAVE pushes the covered cells and
 * draws, WINREST pops the newest. The exploding box test builds its own machine, so that a
 * counting display can record the drawing steps. No test relies on state left by another.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/cp437.h"
#include "rig.h"
#include "screen/system.h"
#include "screen/video.h"
#include "screen/winstore.h"
#include "screen_util.h"

namespace {
// Reads a 16-bit value stored low byte first, as the store keeps its links: bytes 0xB2, 0x10 give
// 0x10B2 = 4274.
int u16(const WindowStore& w, int pos) { return w[pos] | (w[pos + 1] << 8); }
std::string glyph(const Rig& rig, int r, int c) { return U(std::string(1, char(rig.ch(r, c)))); }
}  // namespace

TEST(SpineWindowStore, TwoFullScreenWindowsFitAThirdIsRefusedAsOutOfMemory) {
    Rig rig;
    pattern(rig.pc.screen);
    const Snapshot original = snapshot(rig.pc.screen);
    // The saved region is one row and two columns larger than the window, to cover the shadow: 25
    // x 80 takes 26 x 82 cells of two bytes, behind a 10-byte header.
    WINSAVE(rig.s.pc, rig.s.store, Rect{1, 1, 25, 80}, 0x17, Frame::DOUBLE, 1);
    EXPECT_EQ(u16(rig.s.store, 8), 10 + 2 * 26 * 82);  // next: just behind the cells
    const Snapshot first = snapshot(rig.pc.screen);
    WINSAVE(rig.s.pc, rig.s.store, Rect{1, 1, 25, 80}, 0x20, Frame::SINGLE, 1);
    EXPECT_EQ(u16(rig.s.store, 4274 + 8), 2 * 4274);
    const Snapshot second = snapshot(rig.pc.screen);
    // A third record would end at 8548 + 4274 = 12,822, beyond the store's room. The full copy
    // shows that a refusal leaves no half-written record.
    const WindowStore before = rig.s.store;
    EXPECT_EQ(code_of([&] { WINSAVE(rig.s.pc, rig.s.store, Rect{1, 1, 25, 80}, 0x30, Frame::DOUBLE_TOP, 1); }), 7);  // nothing saved, nothing drawn
    EXPECT_EQ(rig.s.store, before);
    EXPECT_TRUE(changed_rows(snapshot(rig.pc.screen), second).empty());
    WINREST(rig.s.pc, rig.s.store);                                    // the next close restores the second
    EXPECT_TRUE(changed_rows(snapshot(rig.pc.screen), first).empty());
    WINREST(rig.s.pc, rig.s.store);
    EXPECT_TRUE(changed_rows(snapshot(rig.pc.screen), original).empty());
    WINREST(rig.s.pc, rig.s.store);                                    // empty stack: nothing
    EXPECT_TRUE(changed_rows(snapshot(rig.pc.screen), original).empty());
    // Closing a window must wipe its record, not just unlink it, so an emptied store is all zeros
    // again.
    for (uint8_t b : rig.s.store) ASSERT_EQ(b, 0);
}

TEST(SpineWindowStore, LargestRegionThatFits) {
    Rig rig;
    // 12,267 bytes of cells at most: 2 x rows x cols <= 12,267.
    WINSAVE(rig.s.pc, rig.s.store, Rect{1, 1, 40, 73}, 7, Frame::DOUBLE, 0);             // 41 x 75 x 2 = 6150: fits
    EXPECT_NE(u16(rig.s.store, 8), 0);
    Rig big;
    EXPECT_EQ(code_of([&] { WINSAVE(big.s.pc, big.s.store, Rect{1, 1, 73, 81}, 7, Frame::DOUBLE, 0); }), 7);  // 74 x 83 x 2 = 12,284: refused
    EXPECT_EQ(u16(big.s.store, 8), 0);
    Rig edge;   // at the limit itself
    // The window exceeds the 25 x 80 screen and is still accepted: the limit counts bytes in the
    // store, not visible cells.
    WINSAVE(edge.s.pc, edge.s.store, Rect{1, 1, 72, 82}, 7, Frame::DOUBLE, 0);            // 73 x 84 x 2 = 12,264: fits
    EXPECT_EQ(u16(edge.s.store, 8), 10 + 12264);
    Rig over;
    EXPECT_EQ(code_of([&] { WINSAVE(over.s.pc, over.s.store, Rect{1, 1, 1, 3065}, 7, Frame::DOUBLE, 0); }), 7);  // 2 x 3067 x 2 = 12,268
    EXPECT_EQ(u16(over.s.store, 8), 0);
}

TEST(SpineWindowStore, RestoresEveryCellExactly) {
    struct Case { Rect window; Frame frame; int shadow; };
    // The cases include shadows with room beside the window, windows at the right and bottom
    // edges, where part of the saved margin lies off screen, and the full screen, where all of it
    // does.
    const Case cases[] = {
        {{5, 10, 12, 40}, Frame::DOUBLE, 1}, {{5, 10, 12, 40}, Frame::DOUBLE, 0}, {{3, 3, 4, 20}, Frame::SINGLE, 1},
        {{20, 60, 25, 80}, Frame::BLOCK, 1}, {{24, 1, 25, 79}, Frame::DOUBLE_SIDES, 1},
        {{1, 1, 25, 80}, Frame::DOUBLE, 1}, {{10, 30, 15, 57}, Frame::DOUBLE_TOP, 0},
    };
    for (const Case& k : cases) {
        Rig rig;
        pattern(rig.pc.screen);
        rig.pc.screen.locate(7, 9);
        const Snapshot before = snapshot(rig.pc.screen);
        WINSAVE(rig.s.pc, rig.s.store, k.window, 0x1C, k.frame, k.shadow);
        // Without this, the comparison after WINREST would also pass if WINSAVE had drawn nothing.
        EXPECT_FALSE(changed_rows(snapshot(rig.pc.screen), before).empty());
        WINREST(rig.s.pc, rig.s.store);
        EXPECT_TRUE(changed_rows(snapshot(rig.pc.screen), before).empty())
            << "window " << k.window.top << "," << k.window.left << " frame " << static_cast<int>(k.frame);
        EXPECT_EQ(rig.pc.screen.row(), 7);
        EXPECT_EQ(rig.pc.screen.col(), 9);
    }
}

TEST(SpineWindowStore, FramesAndShadow) {
    Rig rig;
    pattern(rig.pc.screen);
    const Snapshot before = snapshot(rig.pc.screen);
    WINSAVE(rig.s.pc, rig.s.store, Rect{5, 10, 9, 20}, 0x17, Frame::BLOCK, 1);
    EXPECT_EQ(glyph(rig, 5, 10), "█");
    EXPECT_EQ(glyph(rig, 5, 11), "▀");
    EXPECT_EQ(glyph(rig, 9, 11), "▄");
    EXPECT_EQ(glyph(rig, 9, 20), "█");
    EXPECT_EQ(glyph(rig, 7, 10), "█");
    EXPECT_EQ(rig.ch(7, 15), ' ');
    EXPECT_EQ(rig.attr(7, 15), 0x17);
    // Shadow: dark grey, characters kept; none beside the top row.
    for (int r = 6; r <= 9; ++r)
        for (int c : {21, 22}) {
            EXPECT_EQ(rig.attr(r, c), 8);
            // Snapshots are flat, 80 cells a row, while rows and columns count from 1: row 6,
            // column 21 is index 5 * 80 + 20 = 420.
            EXPECT_EQ(rig.ch(r, c), before[(r - 1) * 80 + c - 1].ch);
        }
    // The bottom shadow is the window's columns 10 to 20 moved two to the right, so it spans 12 to
    // 22 and column 11 keeps its colour.
    for (int c = 12; c <= 22; ++c) EXPECT_EQ(rig.attr(10, c), 8);
    EXPECT_EQ(rig.attr(10, 11), before[9 * 80 + 10].attr);
    EXPECT_EQ(rig.attr(5, 21), before[4 * 80 + 20].attr);

    // Two rows: a top and a bottom line, nothing between.
    WINSAVE(rig.s.pc, rig.s.store, Rect{15, 10, 16, 20}, 0x17, Frame::DOUBLE, 0);
    EXPECT_EQ(glyph(rig, 15, 10), "╔");
    EXPECT_EQ(glyph(rig, 16, 10), "╚");
    EXPECT_EQ(glyph(rig, 16, 20), "╝");
    EXPECT_EQ(rig.ch(17, 10), before[16 * 80 + 9].ch);

    // One column: the top-right corner replaces the top-left one, the bottom-left
    // the bottom-right one.
    WINSAVE(rig.s.pc, rig.s.store, Rect{19, 40, 21, 40}, 0x17, Frame::DOUBLE, 0);
    EXPECT_EQ(glyph(rig, 19, 40), "╗");
    EXPECT_EQ(glyph(rig, 20, 40), "║");
    EXPECT_EQ(glyph(rig, 21, 40), "╚");
}

TEST(SpineVideo, PrintRunsOnAndKeepsOrSetsColours) {
    Rig rig;
    pattern(rig.pc.screen);
    // Read before printing, because VPRINT must change characters only, also where the text wraps
    // to the next row.
    const uint8_t a = rig.attr(3, 80), b = rig.attr(4, 1);
    VPRINT(rig.s.pc, "XY", 3, 80);
    EXPECT_EQ(rig.ch(3, 80), 'X');
    EXPECT_EQ(rig.ch(4, 1), 'Y');
    EXPECT_EQ(rig.attr(3, 80), a);
    EXPECT_EQ(rig.attr(4, 1), b);
    VPRINTA(rig.s.pc, "QZ", 25, 80, 0x14E);               // low byte only; past the end dropped
    EXPECT_EQ(rig.ch(25, 80), 'Q');
    EXPECT_EQ(rig.attr(25, 80), 0x4E);
    const Snapshot before = snapshot(rig.pc.screen);
    VPRINT(rig.s.pc, "", 1, 1);
    VPRINTA(rig.s.pc, "", 1, 1, 0);
    EXPECT_TRUE(changed_rows(snapshot(rig.pc.screen), before).empty());
}

TEST(SpineVideo, ClearToEndOfLineUsesTheAttributeUnderTheCursor) {
    Rig rig;
    pattern(rig.pc.screen);
    const uint8_t under = rig.attr(6, 70);
    const Cell left = rig.pc.screen.cell(6, 69);
    rig.pc.screen.locate(6, 70);
    CLREOL(rig.s.pc);
    for (int c = 70; c <= 80; ++c) EXPECT_EQ(rig.pc.screen.cell(6, c), (Cell{' ', under}));
    EXPECT_EQ(rig.pc.screen.cell(6, 69), left);
    EXPECT_EQ(rig.pc.screen.col(), 70);
}

TEST(SpineVideo, ExplodingBoxGrowsInTenStepsTitleWhenWideEnough) {
    CountingFace face;
    const Rig folder;   // a temporary folder of the test's own
    Machine pc(face, folder.dir);
    Sys s(pc);
    face.record = true;
    VBOX(s.pc, Rect{10, 9, 20, 70}, "CUALQUIER TECLA", Frame::DOUBLE, 3, 12, 12);
    EXPECT_EQ(face.shows, 10);
    // The title needs an inner width above 17: shown from the third step on.
    for (size_t i = 0; i < face.screens.size(); ++i) {
        const bool shown = face.screens[i].find("[CUALQUIER TECLA]") != std::string::npos;
        // The brackets count as well: 15 characters plus 2 make 17. Steps are numbered from 0, so
        // i = 2 is the third.
        EXPECT_EQ(shown, i >= 2) << "step " << i;
    }
    EXPECT_EQ(U(std::string(1, char(pc.screen.cell(9, 8).ch))), "╔");
    EXPECT_EQ(U(std::string(1, char(pc.screen.cell(21, 71).ch))), "╝");
    // The background has three bits, so 12 becomes 12 & 7 = 4, which gives attribute 0x4C.
    EXPECT_EQ(pc.screen.cell(15, 30).attr, 0x4C);      // 12 on 12 shows light red on red
    // Shadow: one row below and two columns to the left of the frame.
    EXPECT_EQ(pc.screen.cell(15, 6).attr, 0x0C);
    // The frame covers rows 9 to 21 and columns 8 to 71, one cell outside the rectangle. Its
    // shadow therefore covers rows 10 to 22 and columns 6 to 69.
    EXPECT_EQ(pc.screen.cell(22, 6).attr, 0x0C);
    EXPECT_EQ(pc.screen.cell(22, 69).attr, 0x0C);
    EXPECT_NE(pc.screen.cell(22, 70).attr, 0x0C);
    EXPECT_NE(pc.screen.cell(9, 6).attr, 0x0C);

    face.shows = 0;
    VBOX(s.pc, Rect{5, 30, 6, 32}, "LARGO", Frame::SINGLE, 0, 7, 0);     // without explode: one drawing, no title
    EXPECT_EQ(face.shows, 1);
    // With brackets the title needs 7 columns and the inner width is 3, so the top line stays
    // unbroken.
    std::string top;
    for (int c = 29; c <= 33; ++c) top += static_cast<char>(pc.screen.cell(4, c).ch);
    EXPECT_EQ(U(top), "┌───┐");
}

TEST(SpineSystem, LocksTicksAndSounds) {
    Rig rig;
    // The four low bits must survive SETSHIFT. INSERT and SCROLL start on, so the zeros passed for
    // them have something to switch off.
    rig.pc.kbd.set_flags(0x0F | Keyboard::INSERT | Keyboard::SCROLL);
    SETSHIFT(rig.s.pc, 0, 1, 1, 0);
    EXPECT_EQ(rig.pc.kbd.flags(), 0x0F | Keyboard::CAPS | Keyboard::NUM);

    const int64_t t0 = rig.pc.now_ms();
    TICKWAIT(rig.s.pc, 0);
    EXPECT_EQ(rig.pc.now_ms(), t0);
    // A PC timer tick lasts about 54.925 ms, so 18 ticks come to about 988.7 ms.
    TICKWAIT(rig.s.pc, 18);
    EXPECT_NEAR(rig.pc.now_ms() - t0, 989, 2);

    ERRCLICK(rig.s.pc);
    WARNTUNE(rig.s.pc);
    ASSERT_EQ(rig.face.tones.size(), 6u);
    EXPECT_EQ(rig.face.tones[0].hz, 700);
    EXPECT_NEAR(rig.face.tones[0].ms, 11, 0.1);
    EXPECT_EQ(rig.face.tones[1].hz, 880);
    EXPECT_NEAR(rig.face.tones[1].ms, 16.5, 0.1);
    const int tune[] = {1760, 1976, 1047, 1760};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rig.face.tones[2 + i].hz, tune[i]);
        EXPECT_NEAR(rig.face.tones[2 + i].ms, 31.25, 0.01);
    }
}

TEST(SpineSystem, FileExistsAndSearch) {
    Rig rig;
    rig.write_file("AGENDA.IND", "x");
    rig.write_file("CASA.IND", "x");
    // The directory's name matches the pattern, yet neither FEXIST nor the search with attribute 0
    // may report it.
    std::filesystem::create_directory(rig.dir + "/DIR.IND");
    EXPECT_EQ(FEXIST(rig.s.pc, std::string("AGENDA.IND") + '\0'), -1);
    for (const char* name : {"DIR.IND", "*.IND", "NADA.IND", ""})
        EXPECT_EQ(FEXIST(rig.s.pc, std::string(name) + '\0'), 0) << name;
    EXPECT_EQ(FFIRST(rig.s.pc, "", 0), -1);
    EXPECT_EQ(FFIRST(rig.s.pc, std::string("*.IND") + '\0', 0), 0);
    std::string buf(12, ' '), shortbuf(11, ' ');
    // A buffer below 12 characters, the length of a full 8.3 name, is refused untouched, and the
    // search keeps its place: the next call still gets AGENDA.IND.
    EXPECT_EQ(FNAME(rig.s.pc, shortbuf), -1);
    EXPECT_EQ(shortbuf, std::string(11, ' '));
    EXPECT_EQ(FNAME(rig.s.pc, buf), 10);
    EXPECT_EQ(buf, "AGENDA.IND  ");
    EXPECT_EQ(FNEXT(rig.s.pc), 0);
    // The dashes show that FNAME overwrites just the 8 characters of the name, adding neither
    // padding nor a closing zero.
    buf = std::string(14, '-');
    EXPECT_EQ(FNAME(rig.s.pc, buf), 8);
    EXPECT_EQ(buf, "CASA.IND------");
    EXPECT_NE(FNEXT(rig.s.pc), 0);
    // Days count from Sunday = 1, which makes Thursday 5.
    EXPECT_EQ(WEEKDAY(rig.s.pc), 5);                                 // 2026-01-01 is a Thursday
}
