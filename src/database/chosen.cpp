#include "database/chosen.h"

#include "dbfile/dbfiles.h"
#include "dialogs/okbox.h"
#include "platform/dosname.h"
#include "state/sys.h"

bool CHOOSEDB(Sys& s, const std::string& base) {
    State& st = s.st;
    const std::string file = base + ".IND";
    s.pc.files.close_all();
    if (!s.pc.files.lock(file)) {
        INUSE(s);
        return false;
    }
    if (!st.INDFILE.empty() && !ISCHOSEN(s, file)) s.pc.files.unlock(st.INDFILE);
    st.BASENAME = base;
    st.INDFILE = file;
    std::vector<std::string> kept;
    st.STOREDKEY = dbfile::read_password(s.pc.files, st.INDFILE, &kept);
    // A definition that makes no sense is said now, not at the first operation.
    dbfile::read_definition(s.pc.files, st.INDFILE, base + ".BDD");
    if (!kept.empty()) {
        // A journal that could not be used: the data is as the crash left it.
        MSGBOX(s, "UN BORRADO EN " + base + " PUDO QUEDAR A MEDIAS",
               "DIARIO APARTE: " + kept.front() + " (BORRARLO ACEPTA LOS DATOS)");
    }
    return true;
}

void FORGETDB(Sys& s) {
    if (!s.st.INDFILE.empty()) s.pc.files.unlock(s.st.INDFILE);
    s.st.INDFILE = "";
    s.st.ENTEREDKEY = "";
}

bool ISCHOSEN(Sys& s, const std::string& indfile) {
    // One file under DOS names that differ in case only.
    if (s.st.INDFILE.empty()) return false;
    const auto a = dosname::parse(s.st.INDFILE, false), b = dosname::parse(indfile, false);
    // A name that does not parse matches nothing.
    return a && b && a->full() == b->full();
}

dbfile::Definition LOADDEFINITION(Sys& s) {
    State& st = s.st;
    dbfile::Definition d = dbfile::read_definition(s.pc.files, st.INDFILE, st.BASENAME + ".BDD");
    st.NITEMS = static_cast<float>(d.fields);
    st.NRECORDS = d.records;
    for (int k = 0; k <= d.fields; ++k) st.LINES(4 + k) = d.names[static_cast<size_t>(k)];
    return d;
}

void INUSE(Sys& s) {
    MSGBOX(s, "ESA BASE DE DATOS ESTA EN USO", "       EN OTRA VENTANA");
}
