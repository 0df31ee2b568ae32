#include <optional>

#include "database/chosen.h"
#include "database/dbentry.h"
#include "dbfile/dbfiles.h"
#include "dialogs/backdrop.h"
#include "dialogs/choosebx.h"
#include "dialogs/confirm.h"
#include "dialogs/form.h"
#include "dialogs/menu.h"
#include "dialogs/okbox.h"
#include "platform/cp437.h"
#include "platform/held_lock.h"
#include "screen/basic.h"
#include "screen/system.h"
#include "state/entries.h"
#include "state/sys.h"

namespace {

// The title of every form after the count.
constexpr const char* CANCEL_TITLE = "ESC - CANCELA";

// The number of fields; 0 (or no answer) gives up.
int ask_count(Sys& s) {
    for (;;) {
        const double n = VAL(RUNFORM(s, {.start = FormTable::ITEMS, .count = 1, .left = 6, .top = 10,
                                         .title = "", .erase = true, .help = "ITEMS",
                                         .header = T("CREACION DE BASE DE DATOS")})[0]);
        if (n == 0) ENTER(MAINMENU);
        if (dbfile::whole(n) && n >= 1 && n <= dbfile::MAXFIELDS) return static_cast<int>(n);
        MSGBOX(s, "MAXIMO 14");
    }
}

// The field names of n fields; false when the user rejects them.
bool ask_names(Sys& s, int n) {
    State& st = s.st;
    const std::vector<std::string> names =
        RUNFORM(s, {.start = FormTable::NOMBRES, .count = n, .left = 25, .top = 14 - n / 2.0f,
                    .title = CANCEL_TITLE, .help = "NOMBREITEMS"});
    if (!CONFIRM(s)) return false;
    st.NFIELDS = static_cast<float>(n);
    for (int k = 1; k <= n; ++k) st.create.NEWNAMES(k) = names[static_cast<size_t>(k - 1)];
    return true;
}

// Another program has this database: the message, and the main menu with
// nothing written.
[[noreturn]] void refuse_in_use(Sys& s) {
    INUSE(s);
    BACKDROP(s);
    ENTER(MAINMENU);
}

// The accepted base name, with the question whether to replace an existing file.
// The name is claimed as soon as it is accepted, before the question: another
// program that makes a database of that name meanwhile is refused (and this one
// is told "en uso" when another is making it now), so the answer holds until the
// new definition is in place or the creation is given up.
std::string ask_file(Sys& s, std::optional<dbfile::NewName>& claim) {
    for (;;) {
        claim.reset();
        // The header keeps the confirmation's title, drawn again over a rejection's backdrop.
        const std::string name = RUNFORM(s, {.start = FormTable::NOMBRE, .count = 1, .left = 55, .top = 20,
                                             .title = CANCEL_TITLE, .help = "NOMBREARCHIVO",
                                             .header = CONFIRM_TITLE})[0];
        if (!CONFIRM(s)) {
            BACKDROP(s);
            continue;
        }
        const std::string file = name + ".IND";
        claim.emplace(s.pc.files, name);
        if (!*claim) refuse_in_use(s);
        if (!FEXIST(s.pc, file)) return file;
        const int16_t result = CHOOSEBX(s, 10, 20, "ESE ARCHIVO YA EXISTE, DESEA REEMPLAZARLO ?",
                                        "(BORRAR EL ANTERIOR Y DEJAR ESTE)", "SI", "NO", 1, 1, BoxStyle{});
        if (result == 1) {
            // Told now, before the password is asked for nothing.
            if (!HeldLock(s.pc.files, file)) refuse_in_use(s);
            return file;
        }
        if (result == 0) {
            BACKDROP(s);
            ENTER(MAINMENU);
        }
    }
}

// The password to store: what was typed twice alike, or "NO_HAY".
std::string ask_key(Sys& s) {
    static const std::vector<std::string> table = {T("AGREGA CONTRASEÑA"),
                                                   T("NO AGREGA CONTRASEÑA")};
    State& st = s.st;
    CreateWork& w = st.create;
    for (;;) {
        BACKDROP(s);
        if (MENU(s, {.items = table, .title = T("CONTRASEÑA")}) != 1) {
            w.NEWKEY1 = dbfile::NOKEY;
            return w.NEWKEY1;
        }
        w.NEWKEY1 = RUNFORM(s, {.start = FormTable::CONTRASENA, .count = 1, .left = 30, .top = 10,
                                .title = CANCEL_TITLE, .hidden = true})[0];
        w.NEWKEY2 = RUNFORM(s, {.start = FormTable::CONFIRMA, .count = 1, .left = 30, .top = 15,
                                .title = CANCEL_TITLE, .hidden = true})[0];
        if (w.NEWKEY2 != w.NEWKEY1) {
            MSGBOX(s, T("LAS CONTRASEÑAS NO COINCIDEN"), "   REINGRESELAS POR FAVOR");
            continue;
        }
        if (w.NEWKEY1.empty()) continue;
        return w.NEWKEY1;
    }
}

// Writes the definition; an existing one is locked first, as while it is chosen, so
// no other program has it open while it changes. This program's own chosen
// database may be replaced: it stays chosen, and what was typed for the old
// password no longer opens it.
void replace(Sys& s, const std::string& file, const std::string& key,
             const std::vector<std::string>& names) {
    State& st = s.st;
    {
        std::optional<HeldLock> old;
        if (s.pc.files.exists(file)) {
            old.emplace(s.pc.files, file);
            if (!*old) refuse_in_use(s);
        }
        dbfile::write_definition(s.pc.files, file, key, names);
    }
    if (!ISCHOSEN(s, file)) return;
    st.STOREDKEY = key;
    st.ENTEREDKEY = "";
    // A definition put in place as a new file takes the lock along.
    if (!s.pc.files.lock(st.INDFILE)) FORGETDB(s);
}

}  // namespace

void CREATEBASE(Sys& s) {
    int n = 0;
    for (;;) {
        n = ask_count(s);
        if (ask_names(s, n)) break;
        BACKDROP(s);
    }
    std::optional<dbfile::NewName> claim;   // let go on every way out
    const std::string file = ask_file(s, claim);
    const std::string key = ask_key(s);
    std::vector<std::string> names;
    for (int k = 0; k <= n; ++k) names.push_back(s.st.create.NEWNAMES(k));
    replace(s, file, key, names);
    BACKDROP(s);
    ENTER(MAINMENU);
}
