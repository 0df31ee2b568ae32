/*
 * Lists the accepted keys in a text window, then puts the cursor back on the entry line and the
 * colours back to 7 on 0.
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
    // In lines of its own: whatever opened the calculator keeps its own.
    Lines text;
    for (int i = 1; i <= 10; ++i) text(i) = T(TEXT[i - 1]);
    float count = 10;
    TEXTWIN(s, count, text);
    cursor_home(s);
    s.pc.screen.color(7, 0);
}

}  // namespace calc
