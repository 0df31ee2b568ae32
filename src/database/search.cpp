/*
 * Searches one field of the database for a text, either by asking the user or in a single run with
 * the field and text already held in the state. Both ways load the definition, let SCANLIST do the
 * listing and then read MATCHCOUNT to see whether anything was found. The interactive search goes
 * round again after each result, while the batch one returns to its caller.
 */
#include "database/chosen.h"

#include <optional>

#include "database/dbentry.h"
#include "dbfile/dbfiles.h"
#include "database/listtext.h"
#include "database/norecords.h"
#include "database/scan.h"
#include "dialogs/backdrop.h"
#include "dialogs/form.h"
#include "dialogs/header.h"
#include "dialogs/okbox.h"
#include "dialogs/pickfile.h"
#include "platform/cp437.h"
#include "screen/basic.h"
#include "screen/system.h"
#include "state/sys.h"

namespace {
// Reads the definition of the chosen database; nothing (after the message) when it
// has no records.
std::optional<dbfile::Definition> load(Sys& s) {
    State& st = s.st;
    dbfile::Definition d = LOADDEFINITION(s);
    st.NFIELDS = static_cast<float>(d.fields);
    if (st.NRECORDS > 0) return d;
    NORECORDS(s);
    return std::nullopt;
}

void no_match(Sys& s) {
    MSGBOX(s, "NO HAY COINCIDENCIAS");
    BACKDROP(s);
}
}  // namespace

void SEARCH(Sys& s) {
    State& st = s.st;
    for (;;) {
        SCRHEADER(s, "BUSQUEDA DE DATOS EN : " + st.BASENAME);
        s.pc.files.close_all();
        const std::optional<dbfile::Definition> d = load(s);
        if (!d) ENTER_DBMENU();
        const int n = d->fields;
        s.pc.screen.color(7, 0);
        for (int j = 1; j <= n; ++j) {
            s.pc.screen.locate(10 + j, 1);
            s.pc.screen.print(dbfile::num(static_cast<float>(j)) + " - " +
                                  dbfile::label(d->names[static_cast<size_t>(j)]),
                              false);
        }
        const double f =
            VAL(RUNFORM(s, {.start = FormTable::BUSCA, .count = 1, .left = 30, .top = 10, .title = "",
                            .header = "BUSQUEDA DE DATOS"})[0]);
        // With 5 fields, 1 to 5 pass, while 0, 6 and 2.5 are refused. SCANLIST would take such a
        // number as matching nothing, and the user would be told there are no matches instead.
        if (!dbfile::whole(f) || f < 1 || f > n) {
            MSGBOX(s, "DEBE INGRESAR UN NUMERO", "     ENTRE 1 Y " + STR(static_cast<float>(n)));
            continue;
        }
        const std::string item =
            RUNFORM(s, {.start = FormTable::ITEM, .count = 1, .left = 20, .top = 15, .title = ""})[0];
        SCANLIST(s, *d, f, item);
        if (st.MATCHCOUNT == 0) {
            no_match(s);
            continue;
        }
        // Holds the list on the screen until a key is pressed, before the backdrop is drawn.
        s.pc.getkey();
        BACKDROP(s);
    }
}

void BATCHSEARCH(Sys& s) {
    State& st = s.st;
    // Cleared here as well as in SCANLIST, because the returns below come before the scan and
    // would otherwise leave an earlier search's count.
    st.MATCHCOUNT = 0;
    const std::optional<std::string> name = PICKFILE(s, "*.IND", NoFiles::STAY);
    if (!name) return;
    if (!CHOOSEDB(s, *name)) return;
    // The switch opens no door the menu keeps shut: a protected database asks for
    // its password here too.
    if (st.STOREDKEY != dbfile::NOKEY && !ASKKEY(s)) return;
    const std::optional<dbfile::Definition> d = load(s);
    if (!d) return;
    // The field number is not checked here: one outside the database's fields matches nothing and
    // ends in the no-match message.
    SCANLIST(s, *d, st.BATCHFIELD, st.BATCHTEXT);
    if (st.MATCHCOUNT == 0) no_match(s);
}
