#pragma once
// What every box, window and saved region of the screen is drawn with: a
// rectangle of rows and columns (1-based, inclusive) and the kind of frame.
struct Rect {
    int top = 1, left = 1, bottom = 25, right = 80;
};

// The frames the code page draws. DOUBLE_SIDES has single lines at top and
// bottom and double ones at the sides (╓─╖), DOUBLE_TOP the other way (╒═╕);
// BLOCK is drawn with half and whole blocks; NONE with blanks.
enum class Frame { NONE, SINGLE, DOUBLE, DOUBLE_SIDES, DOUBLE_TOP, BLOCK };
