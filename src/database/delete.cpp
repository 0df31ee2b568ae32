#include <utility>

#include "database/chosen.h"
#include "database/dbentry.h"
#include "dbfile/dbfiles.h"
#include "dbfile/records.h"
#include "dialogs/backdrop.h"
#include "dialogs/confirm.h"
#include "dialogs/form.h"
#include "dialogs/okbox.h"
#include "platform/cp437.h"
#include "screen/basic.h"
#include "state/sys.h"

namespace {
void warn(Sys& s) {
    // Its own lines: the open database's names stay as they are.
    float count = 6;
    Lines text;
    text(1) = "^ADVERTENCIA !!!";
    text(2) = "\\-";
    text(3) = "^ESTE COMANDO BORRARA PERMANENTEMENTE EL REGISTRO";
    text(4) = "^DE LA BASE DE DATOS";
    text(5) = "^Y EL RESTO DE LA BASE DE DATOS SE REACOMODARA";
    text(6) = "^(CAMBIARAN LOS NUMEROS DESDE ESE REGISTRO EN ADELANTE)";
    TEXTWIN(s, count, text);
}

// The number of the record to delete, confirmed; 0 when the user gives up. The
// first form draws the screen header with the operation's title.
long ask_number(Sys& s, std::string header) {
    State& st = s.st;
    for (;;) {
        const double k = VAL(RUNFORM(s, {.start = FormTable::NRO, .count = 1, .left = 30, .top = 10,
                                         .title = "ESC-CANCELA", .erase = true,
                                         .header = std::exchange(header, "")})[0]);
        if (k == 0) return 0;
        // Only a whole number 1 .. count names a record.
        if (k > st.NRECORDS || k < 1 || !dbfile::whole(k)) {
            MSGBOX(s, "REGISTRO", "INVALIDO");
            continue;
        }
        if (CONFIRM(s)) return static_cast<long>(k);
    }
}
}  // namespace

void DELETEREC(Sys& s) {
    State& st = s.st;
    const std::string title = "BORRADO DE REGISTRO DE : " + st.BASENAME;
    s.pc.files.close_all();
    LOADDEFINITION(s);
    warn(s);
    const long k = ask_number(s, title);
    if (k == 0) {
        BACKDROP(s);
        ENTER_DBMENU();
    }
    st.BDDFILE = st.BASENAME + ".BDD";
    s.pc.files.close_all();
    st.NRECORDS = dbfile::delete_record(s.pc.files, st.BASENAME, k, st.NRECORDS);
    MSGBOX(s, "REGISTRO ELIMINADO,", "BASE REORDENADA");
    ENTER_DBMENU();
}
