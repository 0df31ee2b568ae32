/*
 * Shows the help window by filling the shared LINES and NITEMS of the state, which replaces
 * whatever they held, and then gives the calculator its cursor and colours back.
 */
#include "calculator/calc_keys.h"

#include "calculator/calc_window.h"
#include "dialogs/backdrop.h"
#include "platform/cp437.h"
#include "screen/system.h"
#include "state/sys.h"

namespace calc {

void valid_keys(Sys& s) {
    static constexpr const char* TEXT[] = {
        "^ATENCION !!!",
        "LAS TECLAS VALIDAS SON:",
        "\\-",
        "/ PARA LA DIVISION        + PARA LA SUMA",
        "* PARA LA MULTIPLICACION  - PARA LA RESTA",
        "BACKSPACE BORRA NUMERO    BARRA SIGNO +/-",
        "R RAIZ CUADRADA",
        "F FUNCIONES TRIGONOM.     M MEMORIA",
        "\\-",
        "@ESC - TERMINA",
    };
    WARNTUNE(s.pc);
    // LINES counts from 1 and TEXT from 0; the loop bound and NITEMS must both follow the length
    // of TEXT.
    for (int i = 1; i <= 10; ++i) s.st.LINES(i) = T(TEXT[i - 1]);
    s.st.NITEMS = 10;
    TEXTWIN(s, s.st.NITEMS, s.st.LINES);
    cursor_home(s);
    s.pc.screen.color(7, 0);
}

}  // namespace calc
