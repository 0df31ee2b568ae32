/*
 * Puts a single line into the shared state and shows it.
 */
#include "database/norecords.h"

#include "dialogs/backdrop.h"
#include "state/sys.h"

void NORECORDS(Sys& s) {
    State& st = s.st;
    st.NITEMS = 1;
    st.LINES(1) = "NO HAY REGISTROS INGRESADOS !!!";
    TEXTWIN(s, st.NITEMS, st.LINES);
}
