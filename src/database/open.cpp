#include "database/dbentry.h"
#include "database/dbfiles.h"
#include "dialogs/form.h"
#include "dialogs/pickfile.h"
#include "platform/cp437.h"
#include "screen/system.h"
#include "shell/shell.h"
#include "shell/sys.h"

namespace {
// The picker empties BASENAME when left without a pick; the database that stays
// chosen keeps its name.
bool pick(Sys& s) {
    State& st = s.st;
    const std::string before = st.BASENAME;
    st.FILEPATTERN = "*.IND";
    st.PICKSTAY = 0;
    PICKFILE(s);
    if (st.DLGRESULT == 0) {
        st.BASENAME = before;
        return false;
    }
    return true;
}

void choose(Sys& s) {
    State& st = s.st;
    st.INDFILE = st.BASENAME + ".IND";
    s.pc.files.close_all();
    st.STOREDKEY = dbfile::read_password(s, st.INDFILE);
}
}  // namespace

bool ASKKEY(Sys& s) {
    State& st = s.st;
    for (;;) {
        RESTORE(s, FormTable::CLAVE);
        st.NITEMS = 1;
        st.FORMLEFT = 10;
        st.FORMTOP = 10;
        st.FORMHIDDEN = 1;
        st.FORMERASE = 1;
        st.FORMTITLE = "";
        FORM(s);
        st.ENTEREDKEY = st.ANSWERS(1);
        st.FORMHIDDEN = 0;
        if (st.ENTEREDKEY.empty()) return false;
        if (st.ENTEREDKEY == st.STOREDKEY) return true;
        st.ENTEREDKEY = "";
        WARNTUNE(s);
        WARNTUNE(s);
    }
}

void PASSCHECK(Sys& s) {
    State& st = s.st;
    if (st.STOREDKEY == dbfile::NOKEY) ENTER(DBMENU);
    if (!st.ENTEREDKEY.empty()) {
        if (st.ENTEREDKEY == st.STOREDKEY) ENTER(DBMENU);
        st.ENTEREDKEY = "";
    }
    if (ASKKEY(s)) ENTER(DBMENU);
    st.INDFILE = "";
    ENTER(MAINMENU);
}

void OPENBASE(Sys& s) {
    State& st = s.st;
    if (st.INDFILE.empty()) {
        st.TITLE = T("ELECCION DE BASE DE DATOS");
        if (!pick(s)) ENTER(MAINMENU);
        choose(s);
    }
    PASSCHECK(s);
}

void CHANGEBASE(Sys& s) {
    State& st = s.st;
    if (!pick(s)) ENTER(MAINMENU);
    st.ENTEREDKEY = "";
    choose(s);
    PASSCHECK(s);
}
