#include <random>

#include "dialogs/header.h"
#include "screen/video.h"
#include "shell/shell.h"
#include "state/sys.h"
#include "state/transfer.h"

void FINALIZA(Sys& s) {
    // Not seeded from the clock: every run wipes the same rows in the same order.
    std::minstd_rand gen(19937);
    for (int i = 0; i < 120; ++i) {
        const double fraction =
            static_cast<double>(gen() - gen.min()) / (static_cast<double>(gen.max() - gen.min()) + 1);
        const int row = static_cast<int>(25 * fraction) + 1;
        s.pc.sleep_ms(4);
        s.pc.screen.locate(row, 1);
        CLREOL(s.pc);
    }
    SCRHEADER(s, "GRACIAS POR USAR ESTE PROGRAMA");
    s.pc.screen.locate(5, 1);
    s.pc.screen.cursor_visible(true);
    s.pc.changed();
    s.pc.face.leave_rows(4);
    ENDPROGRAM();
}
