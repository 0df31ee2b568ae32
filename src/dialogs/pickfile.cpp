#include "dialogs/pickfile.h"

#include "dialogs/okbox.h"
#include "dialogs/scrlmenu.h"
#include "screen/basic.h"
#include "screen/system.h"
#include "state/entries.h"
#include "state/sys.h"
#include "state/transfer.h"

namespace {

// The name last found without its dot and extension.
bool fetch(Sys& s, std::string& base) {
    std::string buf = SPACE(12);
    const int16_t n = FNAME(s.pc, buf);
    if (n - 4 < 0) return false;
    base = LEFT(buf, n - 4);
    return true;
}

}  // namespace

std::optional<std::string> PICKFILE(Sys& s, const std::string& pattern, NoFiles none) {
    if (pattern.empty()) {
        MSGBOX(s, "NO SE HA ESPECIFICADO EL NOMBRE DE/LOS ARCHIVO/S");
        ENTER(MAINMENU);
    }
    int16_t r = FFIRST(s.pc, pattern + CHR(0), 1);
    std::string name;
    if (r != 0 || !fetch(s, name)) {
        MSGBOX(s, "NO EXISTEN BASES DE DATOS DEFINIDAS", "    ELIJA LA OPCION CREA BASE");
        if (none == NoFiles::STAY) return std::nullopt;
        ENTER(MAINMENU);
    }
    Lines names;
    int count = 1;
    names(1) = name;
    // The list holds 250 names; the rest of a longer list is not offered, and the
    // user is told so, with the command that lists them all (as typed: lower case).
    while (count < Lines::hi) {
        r = FNEXT(s.pc);
        if (r != 0) break;
        if (!fetch(s, name)) name.clear();
        names(++count) = name;
    }
    if (count == Lines::hi) {
        r = FNEXT(s.pc);
        if (r == 0) MSGBOX(s, "SOLO SE MUESTRAN LAS PRIMERAS 250 BASES", "VEA TODAS CON: zorante --list");
    }
    const int16_t chosen = PICKLIST(s, count, names, "ELIJA");
    if (chosen == 0) return std::nullopt;
    // The list pads shorter names with blanks, which no file name has.
    return RTRIM(names(chosen));
}
