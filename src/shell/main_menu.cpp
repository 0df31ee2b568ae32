#include "database/database.h"
#include "dialogs/menu.h"
#include "extras/about.h"
#include "shell/shell.h"
#include "state/sys.h"
#include "state/transfer.h"

void MAINMENU(Sys& s) {
    static const std::vector<std::string> table = {"USA BASE", "CREA BASE ", "FINALIZA",
                                                   "ACERCA     "};
    s.pc.screen.cursor_visible(false);
    switch (MENU(s, {.items = table, .title = "BASE DE DATOS PERSONAL - MENU PRINCIPAL", .help = "PPAL"})) {
    case 1: OPENBASE(s); break;
    case 2: CREATEBASE(s); break;
    case 3: FINALIZA(s); break;
    case 4: ABOUT(s); break;
    }
    // Every action ends by a transfer of its own; one that comes back lands home.
    ENTER(MAINMENU);
}
