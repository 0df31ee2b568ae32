#include "dialogs/confirm.h"

#include "dialogs/choosebx.h"
#include "dialogs/header.h"
#include "state/sys.h"

bool CONFIRM(Sys& s) {
    SCRHEADER(s, CONFIRM_TITLE);
    const int16_t answer = CHOOSEBX(s, 10, 30, "ELIJA UNA OPCION", "", "ACEPTA", "RECHAZA", 1, 1, BoxStyle{});
    if (answer != 1) return false;   // RECHAZA, or Esc
    s.pc.screen.color(7, 0);
    return true;
}
