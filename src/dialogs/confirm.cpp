#include "dialogs/confirm.h"

#include "dialogs/choosebx.h"
#include "dialogs/header.h"
#include "state/sys.h"

void CONFIRM(Sys& s) {
    s.st.TITLE = "PEDIDO DE CONFIRMACION";
    SCRHEADER(s);
    s.st.FORMTITLE = "ELIJA UNA OPCION";
    int16_t top = 10, left = 30, key1 = 1, key2 = 1;
    int16_t frame = 12, background = 1, text = 3, keycolour = 6;
    int16_t shadow = 1, mouse = 0, beep = 0;
    std::string line2, button1 = "ACEPTA", button2 = "RECHAZA";
    CHOOSEBX(s, top, left, s.st.FORMTITLE, line2, button1, button2, key1, key2, frame,
             background, text, keycolour, shadow, mouse, beep, s.st.DLGRESULT);
    if (s.st.DLGRESULT == 0) s.st.DLGRESULT = 2;
    if (s.st.DLGRESULT == 2) return;
    for (int i = 1; i <= s.st.NITEMS; ++i) {
        s.st.LINES(i) = "";
        s.st.form.LENGTH(i) = 0;
        s.st.form.TYPE(i) = "";
    }
    s.pc.screen.color(7, 0);
}
