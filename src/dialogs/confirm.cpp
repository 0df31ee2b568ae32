/*
 * Asks the user to accept or reject and, on acceptance, blanks the names, lengths and types of the
 * first NITEMS fields; a rejection leaves them as they were.
 */
#include "dialogs/confirm.h"

#include "dialogs/choosebx.h"
#include "dialogs/header.h"
#include "state/sys.h"

void CONFIRM(Sys& s) {
    s.st.TITLE = "PEDIDO DE CONFIRMACION";
    SCRHEADER(s);
    s.st.FORMTITLE = "ELIJA UNA OPCION";
    CHOOSEBX(s, 10, 30, s.st.FORMTITLE, "", "ACEPTA", "RECHAZA", 1, 1, BoxStyle{}, s.st.DLGRESULT);
    if (s.st.DLGRESULT == 0) s.st.DLGRESULT = 2;
    if (s.st.DLGRESULT == 2) return;
    for (int i = 1; i <= s.st.NITEMS; ++i) {
        s.st.LINES(i) = "";
        s.st.form.LENGTH(i) = 0;
        s.st.form.TYPE(i) = "";
    }
    s.pc.screen.color(7, 0);
}
