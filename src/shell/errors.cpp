#include "database/chosen.h"
#include "dialogs/okbox.h"
#include "screen/basic.h"
#include "screen/winstore.h"
#include "shell/shell.h"
#include "state/sys.h"

void ERRHANDLER(Sys& s, int code) {
    MSGBOX(s, "ANOTE ESTE NUMERO: " + STR(static_cast<float>(code)), "Y HAGASELO SABER A ZUNDO");
    for (int i = 0; i < 3; ++i) WINREST(s.pc, s.store);
    FORGETDB(s);
    s.st = State{};
    s.pc.files.close_all();
    // The restart draws on a whole screen in the standard colour, whatever the
    // failed operation had narrowed or coloured.
    s.pc.screen.view_print();
    s.pc.screen.color(7, 0);
}
