/*
 * Applies a function to the accumulator in place; the entry plays no part in the result. One key
 * opens a pop-up that polls until a function letter or Esc arrives, the other takes the square
 * root at once.
 */
#include "calculator/calc_functions.h"

#include <cmath>

#include "calculator/calc_arith.h"
#include "calculator/calc_window.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "screen/video.h"
#include "state/sys.h"

namespace calc {

void functions_key(Sys& s) {
    CalcWork& c = s.st.calc;
    const int t = c.CALCY - 5, p = function_popup_left(c.CALCX);
    popup_open(s, 'F', t + 6, p, t + 14, p + 9);
    VPRINTA(s.pc, T(" SENO "), t + 7, p + 2, NUMBERS);
    VPRINTA(s.pc, T(" COS  "), t + 9, p + 2, NUMBERS);
    VPRINTA(s.pc, T(" TANG "), t + 11, p + 2, NUMBERS);
    VPRINTA(s.pc, T(" LOG  "), t + 13, p + 2, NUMBERS);
    for (;;) {
        const std::string k = s.pc.inkey();
        if (k.empty()) { s.pc.idle(); continue; }
        // The standard functions work in radians: an accumulator of 90 gives about 0.894, not 1.
        if (k == "S") c.ACCUM = std::sin(c.ACCUM);
        else if (k == "C") c.ACCUM = std::cos(c.ACCUM);
        else if (k == "T") c.ACCUM = std::tan(c.ACCUM);
        else if (k == "L") {
            if (!logarithm(c))
                message(s, "ERROR : NO SE PUEDE CALCULAR EL LOGARITMO", "DE UN NUMERO NEGATIVO O CERO");
        } else if (k != key::ESC) continue;
        break;
    }
    // The accumulator's line is at t + 3, above the box's top at t + 6, so it can be redrawn while
    // the pop-up is still open.
    show_accum(s);
    popup_close(s);
}

bool root_key(Sys& s) {
    CalcWork& c = s.st.calc;
    if (c.ACCUM < 0) {
        message(s, "ERROR : NO SE PUEDE CALCULAR LA RAIZ", "CUADRADA DE UN NUMERO NEGATIVO");
        return false;
    }
    c.ACCUM = std::sqrt(c.ACCUM);
    clear_entry(c);
    show_entry(s);
    show_accum(s);
    flash(s, 'R');
    return true;
}

}  // namespace calc
