#include "database/listing.h"

#include "database/chosen.h"
#include "database/dbentry.h"
#include "database/dbfiles.h"
#include "database/norecords.h"
#include "database/records.h"
#include "dialogs/backdrop.h"
#include "dialogs/menu.h"
#include "platform/cp437.h"
#include "screen/basic.h"
#include "screen/system.h"
#include "screen/video.h"
#include "state/entries.h"
#include "state/sys.h"

void LISTING(Sys& s) {
    static const std::vector<std::string> where = {"IMPRESORA", "PANTALLA", "RETROCEDE  "};
    static const std::vector<std::string> speed = {"1- LENTO", "2- MEDIANO", "3- RAPIDO",
                                                   "4- CONTINUO", "RETROCEDE"};
    static const int ticks[] = {40, 20, 5, 0};
    State& st = s.st;
    st.TITLE = "LISTADO DE : " + st.BASENAME;
    st.NITEMS = 3;
    MENU(s, where);
    if (st.CHOICE == 1) PRINTLIST(s);
    if (st.CHOICE != 2) ENTER_DBMENU();
    st.NITEMS = 5;
    st.HELPKEY = "VELOCIDAD";
    MENU(s, speed);
    const int c = static_cast<int>(st.CHOICE);
    if (c < 1 || c > 4) ENTER_DBMENU();
    SCREENLIST(s, ticks[c - 1]);
}

namespace {
// The right side of a frame line: the frame, the dark shadow and the shade.
void right_side(Screen& scr, const std::string& frame) {
    scr.color(7, 0);
    scr.print(frame, false);
    scr.color(8, 0);
    scr.print(T("░░"), false);
    scr.color(7, 0);
    scr.print(T("░░"), true);
}

// Pads the line that starts at column 1 up to column 75 (the frame is at 76).
void to_frame(Screen& scr, long used, char fill) {
    if (used < 75) scr.print(STRING(75 - used, static_cast<unsigned char>(fill)), false);
}
}  // namespace

void SCREENLIST(Sys& s, int ticks) {
    State& st = s.st;
    Screen& scr = s.pc.screen;
    scr.color(7, 0);
    scr.locate(5, 2);
    scr.print(T("╔") + STRING(73, 205) + T("╗"), false);
    scr.view_print(6, 24);
    s.pc.files.close_all();
    LOADDEFINITION(s);
    int colour = 1;
    if (st.NRECORDS <= 0) {
        NORECORDS(s);
        BACKDROP(s);
        scr.view_print();
        ENTER_DBMENU();
    }
    const int n = static_cast<int>(st.NITEMS);
    const long count = static_cast<long>(st.NRECORDS);
    st.BDDFILE = st.BASENAME + ".BDD";
    dbfile::RecordReader data(s.pc.files, st.BDDFILE, count);
    scr.locate(6, 1);
    const std::string head = T("░║ REGISTROS : ") + dbfile::num(st.NRECORDS);
    scr.print(head, false);
    to_frame(scr, static_cast<long>(head.size()), ' ');
    right_side(scr, T("║"));
    for (long r = 1; r <= count; ++r) {
        st.RECORD = std::string(data.record(r));
        for (int k = 1; k <= dbfile::MAXFIELDS; ++k) st.ANSWERS(k) = dbfile::field(st.RECORD, k);
        const std::string line = T("░║---") + "REGISTRO : " + dbfile::num(static_cast<float>(r)) +
                                 " " + CHR(25);
        scr.print(line, false);
        to_frame(scr, static_cast<long>(line.size()), '-');
        right_side(scr, T("║"));
        if (colour == 16) colour = 1;
        const int fg = st.COLORFLAG != 0 ? colour : 12;
        for (int k = 1; k <= n; ++k) {
            scr.color(7, 0);
            scr.print(T("░║"), false);
            scr.color(fg, 0);
            const std::string text = st.LINES(4 + k) + " : " + RTRIM(st.ANSWERS(k));
            scr.print(text, false);
            scr.color(7, 0);
            // Column 76, on the next line when the text runs past it.
            const long used = 2 + static_cast<long>(text.size());
            if (used > 75) scr.print("", true);
            to_frame(scr, used > 75 ? 0 : used, ' ');
            right_side(scr, T("║"));
        }
        s.pc.changed();
        if (ticks > 0) TICKWAIT(s.pc, ticks);
        ++colour;
    }
    scr.print(T("░╚") + STRING(73, 205) + T("╝"), false);
    right_side(scr, "");
    scr.print(T("░░░"), false);
    scr.color(8, 0);
    scr.print(STRING(75, 176), false);
    scr.color(7, 0);
    VPRINT(s.pc, STRING(80, 176), 24, 1);
    VPRINT(s.pc, "PRESIONE UNA TECLA", 25, 30);
    s.pc.getkey();
    BACKDROP(s);
    KBFLUSH(s.pc);
    scr.view_print();
    ENTER_DBMENU();
}
