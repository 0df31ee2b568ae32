#pragma once
// Direct output into the text screen and the window save/restore stack.
// None of these moves the cursor or changes the current output colour.
#include <cstdint>
#include <string>

struct Sys;

// Characters from (row, col) on, attributes kept; not clipped (runs into the next row).
void VPRINT(Sys& s, const std::string& text, int row, int col);
// The same, every cell also getting the attribute (low byte).
void VPRINTA(Sys& s, const std::string& text, int row, int col, int attr);
// A box whose interior is left..right x top..bottom, the frame one cell outside.
// flags bit 0 = grow from the centre, flags > 1 = with shadow. page is always 0.
void VBOX(Sys& s, int left, int top, int right, int bottom, const std::string& title, int style,
          int flags, int fg, int bg, int page);
// Saves the region of the window (plus its shadow margin) and draws the window.
// Error 7 (out of memory), with nothing saved or drawn, when the store cannot hold it.
void WINSAVE(Sys& s, int top, int left, int bottom, int right, int attr, int style, int shadow);
// Restores the most recent saved region; nothing on an empty stack.
void WINREST(Sys& s);
// Blanks from the cursor to the end of its row in the attribute under the cursor.
void CLREOL(Sys& s);
// -1 on a colour display, 0 on a monochrome one.
void ISCOLOR(Sys& s, int16_t& flag);
// 1 colour, 0 monochrome.
void VIDEO(Sys& s, int16_t& result);
