#pragma once
// Direct output into the text screen. None of these moves the cursor or changes
// the current output colour.
#include <cstdint>
#include <string>

#include "screen/box.h"

class Machine;

// Characters from (row, col) on, attributes kept; not clipped (runs into the next row).
void VPRINT(Machine& pc, const std::string& text, int row, int col);
// The same, every cell also getting the attribute (low byte).
void VPRINTA(Machine& pc, const std::string& text, int row, int col, int attr);
// A box whose interior is the rectangle, the frame one cell outside it (no BLOCK
// frame: that is the window store's). flags bit 0 = grow from the centre,
// flags > 1 = with shadow.
void VBOX(Machine& pc, Rect inside, const std::string& title, Frame frame, int flags, int fg, int bg);
// Blanks from the cursor to the end of its row in the attribute under the cursor.
void CLREOL(Machine& pc);
// -1 on a colour display, 0 on a monochrome one.
int16_t ISCOLOR(Machine& pc);
// 1 colour, 0 monochrome.
int16_t VIDEO(Machine& pc);
