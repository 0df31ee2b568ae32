#pragma once
// Direct output into the text screen. None of these moves the cursor or changes
// the current output colour.
#include <cstdint>
#include <string>

class Machine;

// Characters from (row, col) on, attributes kept; not clipped (runs into the next row).
void VPRINT(Machine& pc, const std::string& text, int row, int col);
// The same, every cell also getting the attribute (low byte).
void VPRINTA(Machine& pc, const std::string& text, int row, int col, int attr);
// A box whose interior is left..right x top..bottom, the frame one cell outside.
// flags bit 0 = grow from the centre, flags > 1 = with shadow. page is always 0.
void VBOX(Machine& pc, int left, int top, int right, int bottom, const std::string& title, int style,
          int flags, int fg, int bg, int page);
// Blanks from the cursor to the end of its row in the attribute under the cursor.
void CLREOL(Machine& pc);
// -1 on a colour display, 0 on a monochrome one.
void ISCOLOR(Machine& pc, int16_t& flag);
// 1 colour, 0 monochrome.
void VIDEO(Machine& pc, int16_t& result);
