#include "dialogs/mouse_call.h"

#include "state/sys.h"

namespace mouse {
namespace {

// The driver's function fn with its first argument; its answers in b, c, d.
Count call(Sys& s, int16_t fn, int16_t arg, int16_t present) {
    Count got;
    if (present != 1) return got;
    int16_t a = fn, b = arg, c = 0, d = 0;
    s.pc.mouse.call(a, b, c, d);
    got.count = b;
    got.x = c;
    got.y = d;
    return got;
}

}  // namespace

void show(Sys& s, int16_t present) { call(s, 1, 0, present); }
void hide(Sys& s, int16_t present) { call(s, 2, 0, present); }
Count presses(Sys& s, int16_t button, int16_t present) { return call(s, 5, button, present); }
Count releases(Sys& s, int16_t button, int16_t present) { return call(s, 6, button, present); }
Where where(Sys& s, int16_t present) {
    const Count c = call(s, 3, 0, present);
    return {c.count, c.x, c.y};
}

}  // namespace mouse
