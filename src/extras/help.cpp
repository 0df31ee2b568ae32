#include "extras/help.h"

#include "dialogs/okbox.h"
#include "dialogs/scrlmenu.h"
#include "extras/help_file.h"
#include "state/sys.h"

namespace {

const char* const HELPFILE = "VELMIR.HLP";

// The help text: the current folder first, then the program's data folder.
std::optional<std::string> help_text(Sys& s) {
    if (s.pc.files.exists(HELPFILE))
        if (auto t = s.pc.files.read_all(HELPFILE)) return t;
    // Also reached when the file was there but read_all gave nothing, as when it vanished in
    // between.
    return s.pc.read_data(HELPFILE);
}

}  // namespace

void SHOWHELP(Sys& s, const std::string& key) {
    s.pc.files.close_all();
    const std::optional<std::string> text = help_text(s);
    if (!text) {
        MSGBOX(s, "NO SE ENCUENTRA EL ARCHIVO DE AYUDA");
    } else if (auto lines = help_lines(*text, key)) {
        // The list holds 250 lines; a longer topic is shown cut.
        const size_t n = std::min<size_t>(lines->size(), Lines::hi);
        Lines shown;
        for (size_t i = 0; i < n; ++i) shown(static_cast<double>(i + 1)) = (*lines)[i];
        PICKLIST(s, static_cast<int>(n), shown, "ARRIBA, ABAJO, PGUP, PGDN, END, ENTER, ESC");
    } else {
        MSGBOX(s, "NO HAY AYUDA DISPONIBLE", "    PARA ESE ITEM");
    }
    s.pc.files.close_all();
}
