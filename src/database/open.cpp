#include <utility>

#include "database/chosen.h"
#include "database/dbentry.h"
#include "dbfile/dbfiles.h"
#include "dialogs/form.h"
#include "dialogs/pickfile.h"
#include "platform/cp437.h"
#include "screen/system.h"
#include "state/entries.h"
#include "state/sys.h"

namespace {
// The name picked into base; false when the list was left without a pick.
// BASENAME stays the name of the database chosen until the new one is.
bool pick(Sys& s, std::string& base) {
    const std::optional<std::string> name = PICKFILE(s, "*.IND", NoFiles::LEAVE);
    if (!name) return false;
    base = *name;
    return true;
}
}  // namespace

bool ASKKEY(Sys& s, std::string header) {
    State& st = s.st;
    for (;;) {
        st.ENTEREDKEY = RUNFORM(s, {.start = FormTable::CLAVE, .count = 1, .left = 10, .top = 10, .title = "",
                                    .hidden = true, .erase = true, .header = std::exchange(header, "")})[0];
        if (st.ENTEREDKEY.empty()) return false;
        if (st.ENTEREDKEY == st.STOREDKEY) return true;
        st.ENTEREDKEY = "";
        WARNTUNE(s.pc);
        WARNTUNE(s.pc);
    }
}

void PASSCHECK(Sys& s, const std::string& header) {
    State& st = s.st;
    if (st.STOREDKEY == dbfile::NOKEY) ENTER(DBMENU);
    if (!st.ENTEREDKEY.empty()) {
        if (st.ENTEREDKEY == st.STOREDKEY) ENTER(DBMENU);
        st.ENTEREDKEY = "";
    }
    if (ASKKEY(s, header)) ENTER(DBMENU);
    FORGETDB(s);
    ENTER(MAINMENU);
}

void OPENBASE(Sys& s) {
    State& st = s.st;
    std::string header;   // the password form's, for a database chosen just now
    if (st.INDFILE.empty()) {
        header = T("ELECCION DE BASE DE DATOS");
        std::string base;
        if (!pick(s, base) || !CHOOSEDB(s, base)) ENTER(MAINMENU);
    }
    PASSCHECK(s, header);
}

void CHANGEBASE(Sys& s) {
    State& st = s.st;
    std::string base;
    if (!pick(s, base)) ENTER(MAINMENU);
    // One in use elsewhere: back to the database the user had, its password held.
    if (!CHOOSEDB(s, base)) ENTER_DBMENU();
    st.ENTEREDKEY = "";
    PASSCHECK(s, "");
}
