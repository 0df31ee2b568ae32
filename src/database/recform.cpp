/*
 * Runs the entry form for one record and stores the confirmed answers. EDITREC chooses the mode:
 * above zero it names the record to replace, otherwise a new one goes after the last. A
 * replacement returns to the caller once stored, while appending goes round for another record,
 * loading the definition again after store has written the new count.
 */
#include "database/chosen.h"
#include "database/dbentry.h"
#include "dbfile/dbfiles.h"
#include "database/listtext.h"
#include "dialogs/backdrop.h"
#include "dialogs/confirm.h"
#include "dialogs/form.h"
#include "dialogs/header.h"
#include "dialogs/okbox.h"
#include "platform/cp437.h"
#include "screen/basic.h"
#include "state/sys.h"

namespace {
// Record t on the device, then (when it is new) the count that covers it.
void store(Sys& s, long t, bool append, const std::vector<std::string>& answers) {
    State& st = s.st;
    DosFiles& f = s.pc.files;
    st.BDDFILE = st.BASENAME + ".BDD";
    f.close_all();
    // One answer per field is copied, so there must be no more than MAXFIELDS of them.
    std::string fields[dbfile::MAXFIELDS];
    const int n = static_cast<int>(answers.size());
    for (int k = 1; k <= n; ++k) fields[k - 1] = answers[static_cast<size_t>(k - 1)];
    st.RECORD = dbfile::make_record(fields, n);
    const int fno = dbfile::open_data(f, st.BDDFILE, dbfile::RECSLOT);
    f.put(fno, t, st.RECORD);
    // The flush comes before the count is written: if the work stops in between, the old count
    // still covers only the earlier records.
    f.flush(fno);
    f.close(fno);
    if (append) dbfile::write_count(s.pc.files, s.st.INDFILE, static_cast<float>(t));
}
}  // namespace

void RECFORM(Sys& s) {
    State& st = s.st;
    for (;;) {
        s.pc.files.close_all();
        SCRHEADER(s, st.INDFILE);
        const dbfile::Definition d = LOADDEFINITION(s);
        const int n = d.fields;
        const bool replace = st.EDITREC > 0;
        // The count can grow no further: a record added now would be lost.
        if (!replace && st.NRECORDS >= dbfile::MAXRECORDS) {
            MSGBOX(s, "LA BASE DE DATOS ESTA COMPLETA", "NO ADMITE MAS REGISTROS");
            ENTER_DBMENU();
        }
        // Only the slots 1 .. count hold records.
        if (replace && (st.EDITREC > st.NRECORDS || !dbfile::whole(st.EDITREC))) {
            MSGBOX(s, "NUMERO", "INVALIDO");
            // Tells MODIFYREC that the number was refused, so that it asks again.
            st.EDITREC = -1;
            return;
        }
        const long t = replace ? static_cast<long>(st.EDITREC) : static_cast<long>(st.NRECORDS) + 1;
        const int r = static_cast<int>(12 - n / 2.0);
        s.pc.screen.color(7, 0);
        for (int k = 1; k <= n; ++k) {
            s.pc.screen.locate(r + k, 1);
            s.pc.screen.print(dbfile::label(d.names[static_cast<size_t>(k)]), false);
        }
        const std::vector<std::string> answers =
            RUNFORM(s, {.start = FormTable::CAMPOS, .count = n, .left = 20, .top = static_cast<float>(r),
                        .title = "ESC CANCELA REGISTRO " + STR(static_cast<float>(t))});
        // Without confirmation nothing is stored, and the form starts again for the same EDITREC.
        if (!CONFIRM(s)) {
            BACKDROP(s);
            continue;
        }
        store(s, t, !replace, answers);
        if (replace) return;
    }
}
