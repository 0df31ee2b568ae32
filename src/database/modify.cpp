/*
 * Asks for a record number and hands it to RECFORM through EDITREC, which also carries the verdict
 * back. Zero or an empty database leads to the database menu, and a refused number is asked for
 * again. After a replacement the backdrop is drawn and the menu follows.
 */
#include "database/chosen.h"
#include "database/dbentry.h"
#include "dbfile/dbfiles.h"
#include "database/norecords.h"
#include "dialogs/backdrop.h"
#include "dialogs/form.h"
#include "dialogs/header.h"
#include "dialogs/okbox.h"
#include "screen/basic.h"
#include "state/sys.h"

void MODIFYREC(Sys& s) {
    State& st = s.st;
    for (;;) {
        SCRHEADER(s, "MODIFICACION DE DATOS DE : " + st.BASENAME);
        s.pc.files.close_all();
        LOADDEFINITION(s);
        if (st.NRECORDS == 0) {
            NORECORDS(s);
            ENTER_DBMENU();
        }
        st.EDITREC = static_cast<float>(VAL(RUNFORM(s, {.start = FormTable::NUMERO, .count = 1, .left = 30,
                                                        .top = 6, .title = "", .erase = true})[0]));
        if (st.EDITREC == 0) ENTER_DBMENU();
        if (st.EDITREC < 0) {
            // A negative number names no record; it must not turn into an append.
            MSGBOX(s, "NUMERO", "INVALIDO");
            continue;
        }
        RECFORM(s);
        // RECFORM sets -1 when it refuses a number, such as 12 with 10 records.
        if (st.EDITREC == -1) continue;
        BACKDROP(s);
        ENTER_DBMENU();
    }
}
