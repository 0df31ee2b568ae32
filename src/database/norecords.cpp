/*
 * Fills a single line of text and shows it through TEXTWIN.
 */
#include "database/norecords.h"

#include "dialogs/backdrop.h"
#include "state/sys.h"

void NORECORDS(Sys& s) {
    float count = 1;
    Lines text;
    text(1) = "NO HAY REGISTROS INGRESADOS !!!";
    TEXTWIN(s, count, text);
}
