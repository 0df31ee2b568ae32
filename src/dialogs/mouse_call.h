#pragma once
// The toolkit's one door to the mouse driver, by what each call does. Without a
// driver (present != 1) a call does nothing and answers zeros, as the driver's
// absence does.
#include <cstdint>

struct Sys;

namespace mouse {

// What the driver says of one button's presses or releases since it was last
// asked: how many, and where the last was (pixels, 8 to a cell).
struct Count {
    int16_t count = 0, x = 0, y = 0;
};

// Where the pointer is and which buttons are held (bit 0 left, bit 1 right).
struct Where {
    int16_t buttons = 0, x = 0, y = 0;
};

void show(Sys& s, int16_t present);                      // the pointer on view
void hide(Sys& s, int16_t present);                      // ... and off it
Count presses(Sys& s, int16_t button, int16_t present);  // 0 left, 1 right
Count releases(Sys& s, int16_t button, int16_t present);
Where where(Sys& s, int16_t present);

}  // namespace mouse
