// Temporary: weak stand-ins for routines still being written, so the tree links
// while the subsystems land. Every real definition overrides its stand-in.
// This file goes away once all of them exist.
#include "calculator/calculator.h"
#include "database/database.h"
#include "dialogs/backdrop.h"
#include "dialogs/choosebx.h"
#include "dialogs/confirm.h"
#include "dialogs/form.h"
#include "dialogs/getfield.h"
#include "dialogs/mouse_call.h"
#include "dialogs/okbox.h"
#include "dialogs/pickfile.h"
#include "dialogs/scrlmenu.h"
#include "diary/diary.h"
#include "extras/about.h"
#include "extras/header.h"
#include "extras/help.h"
#include "extras/saver.h"
#include "screen/system.h"
#include "screen/video.h"
#include "shell/shell.h"

#define W __attribute__((weak))
W void VPRINT(Sys&, const std::string&, int, int) {}
W void VPRINTA(Sys&, const std::string&, int, int, int) {}
W void VBOX(Sys&, int, int, int, int, const std::string&, int, int, int, int, int) {}
W void WINSAVE(Sys&, int, int, int, int, int, int, int) {}
W void WINREST(Sys&) {}
W void CLREOL(Sys&) {}
// With -1 in COLORFLAG, MENU marks its letters with 0x0C instead of 0x70.
W void ISCOLOR(Sys&, int16_t& f) { f = -1; }
W void VIDEO(Sys&, int16_t& r) { r = 1; }
W void KBFLUSH(Sys&) {}
W void SETSHIFT(Sys&, int, int, int, int) {}
W void TICKWAIT(Sys&, int) {}
// 1 lies in the range 1 to 7 that MENU accepts, and shows as DOMINGO.
W void WEEKDAY(Sys&, int16_t& d) { d = 1; }
W void FEXIST(Sys&, const std::string&, int16_t& r) { r = 0; }
W void FFIRST(Sys&, const std::string&, int, int16_t& r) { r = 2; }
W void FNEXT(Sys&, int16_t& r) { r = 18; }
W void FNAME(Sys&, std::string&, int16_t& c) { c = -1; }
W void ERRCLICK(Sys&) {}
W void WARNTUNE(Sys&) {}
W void BACKDROP(Sys&) {}
W void TEXTWIN(Sys&, float&, Lines&) {}
W void FLASHFLD(Sys&, float&, float&, float&) {}
// Leaves the reference arguments as the caller set them, so no answer comes back through them.
W void OKBOX(Sys&, int16_t&, int16_t&, int16_t&, int16_t&, int16_t&, std::string&, std::string&,
             int16_t&, int16_t&, int16_t&) {}
W void MSGBOX(Sys&) {}
W void CONFIRM(Sys&) {}
// Only the last argument is written; the others keep the caller's values.
W void CHOOSEBX(Sys&, int16_t&, int16_t&, std::string&, std::string&, std::string&, std::string&,
                int16_t&, int16_t&, int16_t&, int16_t&, int16_t&, int16_t&, int16_t&, int16_t&,
                int16_t&, int16_t& r) { r = 0; }
W void SCRLMENU(Sys&, std::string&, int16_t&, int16_t&, int16_t&, int16_t&, Lines&, int16_t&,
                int16_t&, int16_t&, int16_t&, int16_t&, int16_t&, int16_t&, int16_t&, int16_t&,
                int16_t&, int16_t& r) { r = 0; }
W void PICKLIST(Sys&, float&, Lines&, std::string&) {}
W void GETFIELD(Sys&, int16_t&, int16_t&, int16_t&, std::string&, int16_t&, int16_t&, int16_t&,
                int16_t&, int16_t&, int16_t&, int16_t&, int16_t&, int16_t&, int16_t&, std::string&,
                std::string&, std::string&) {}
W void RESTORE(Sys&, FormTable) {}
W void FORM(Sys&) {}
// The chained assignment clears the first four arguments; the fifth stays as it was.
W void MOUSE(Sys&, int16_t& a, int16_t& b, int16_t& c, int16_t& d, int16_t&) { a = b = c = d = 0; }
W void PICKFILE(Sys&) {}
W void SCRHEADER(Sys&) {}
W void ABOUT(Sys&) {}
W void SHOWHELP(Sys&, const std::string&) {}
W void BIGNUM(Sys&) {}
W void DIARY(Sys&) {}
// Leaves value alone, so the 0 that MENU passes in is still 0 afterwards.
W void CALCULATOR(Sys&, double&) {}
// Returns instead of transferring, so MAINMENU goes on past its switch and enters itself again.
W void OPENBASE(Sys&) {}
W void CHANGEBASE(Sys&) {}
W void DBMENU(Sys&) {}
W void CREATEBASE(Sys&) {}
W void RECFORM(Sys&) {}
W void SEARCH(Sys&) {}
W void BATCHSEARCH(Sys&) {}
W void DELETEREC(Sys&) {}
W void MODIFYREC(Sys&) {}
W void LISTING(Sys&) {}
W int RUN(Sys&) { return 0; }
W void STARTUP(Sys&) {}
// When a routine started by RUN simply returns, as this one does, RUN ends with status 0.
W void MAINMENU(Sys&) {}
W void MENU(Sys&, const std::vector<std::string>&) {}
// RUN has already set its next target to STARTUP, so a plain return here leads to a restart.
W void ERRHANDLER(Sys&, int) {}
W void FINALIZA(Sys&) {}
