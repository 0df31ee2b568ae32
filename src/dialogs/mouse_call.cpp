/*
 * Passes the four values to the mouse driver only if present is 1.
 */
#include "dialogs/mouse_call.h"

#include "state/sys.h"

void MOUSE(Sys& s, int16_t& m1, int16_t& m2, int16_t& m3, int16_t& m4, int16_t& present) {
    if (present != 1) {
        m1 = m2 = m3 = m4 = 0;
        return;
    }
    s.pc.mouse.call(m1, m2, m3, m4);
}
