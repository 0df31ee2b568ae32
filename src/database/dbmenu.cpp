/*
 * Shows the database menu and passes control to the chosen operation through ENTER, which does not
 * return, so the cases need no break.
 */
#include "database/dbentry.h"
#include "dialogs/menu.h"
#include "platform/cp437.h"
#include "state/entries.h"
#include "state/sys.h"

void DBMENU(Sys& s) {
    // The order fixes the case numbers below, counted from 1.
    static const std::vector<std::string> table = {
        T("AGREGA REGISTROS"),        T("BUSCA UN REGISTRO"),   T("MODIFICA REGISTRO"),
        T("LISTADOS"),                T("CAMBIA DE BASE DE DATOS"), T("ELIMINA UN REGISTRO"),
        T("RETROCEDE A MENU PRINCIPAL")};
    switch (MENU(s, {.items = table, .title = T("USO DE BASE DE DATOS"), .help = "USA"})) {
    // Zero makes RECFORM add records; a positive EDITREC would replace that one.
    case 1: s.st.EDITREC = 0; ENTER(RECFORM);
    case 2: ENTER(SEARCH);
    case 3: ENTER(MODIFYREC);
    case 4: ENTER(LISTING);
    case 5: ENTER(CHANGEBASE);
    case 6: ENTER(DELETEREC);
    // Item 7, and any result outside 1 to 6.
    default: ENTER(MAINMENU);
    }
}
