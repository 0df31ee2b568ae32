#pragma once
// The calculator's window: frame, number lines, key faces and their flash.
struct Sys;

namespace calc {

constexpr int BODY = 0x4C;     // 12 on 12, the window's own colours
constexpr int NUMBERS = 0x70;  // 0 on 7, the number lines and the key labels
constexpr int KEYSHADE = 0x40; // 0 on 12, the half block right of a face
constexpr int POPUP = 0x1C;    // 12 on 1, the pop-up boxes

// The window at (CALCX, CALCY - 5), saved on the window stack.
void draw(Sys& s);
// Cursor shown at the end of the entry line.
void cursor_home(Sys& s);
void show_entry(Sys& s);
void show_accum(Sys& s);
void show_memory(Sys& s);
// The ten digit faces in their own colours again.
void redraw_digits(Sys& s);
// Flashes the face of a key: digits, ". + - * / R C I X F M", ' ' (BARRA), '\b'.
void flash(Sys& s, char key);
// Flashes a face of one character at (row, col) outside the key pad (the pop-ups).
void flash_at(Sys& s, int row, int col);

// A message box of two lines over the calculator; it waits for a key.
void message(Sys& s, const char* line1, const char* line2);

// A pop-up beside the window: its key's face flashed, its box saved, black on
// white set and the cursor hidden for its faces. Closing puts back what it covered.
void popup_open(Sys& s, char key, int top, int left, int bottom, int right);
void popup_close(Sys& s);

}  // namespace calc
