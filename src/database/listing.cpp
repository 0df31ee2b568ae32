#include "database/listing.h"

#include "database/chosen.h"
#include "database/dbentry.h"
#include "database/dbfiles.h"
#include "database/norecords.h"
#include "database/listtext.h"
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
// The frame's pieces in code page 437, converted once for a whole listing.
struct FramePieces {
    std::string side = T("║"), shade = T("░░"), left = T("░║");
    std::string record = T("░║---") + "REGISTRO : ";
    std::string dashes = STRING(75, '-'), blanks = SPACE(75);
};

// The right side of a frame line: the frame, the dark shadow and the shade.
void right_side(Screen& scr, const FramePieces& fr, std::string_view frame) {
    scr.color(7, 0);
    scr.print(frame, false);
    scr.color(8, 0);
    scr.print(fr.shade, false);
    scr.color(7, 0);
    scr.print(fr.shade, true);
}

// Pads the line that starts at column 1 up to column 75 (the frame is at 76).
void to_frame(Screen& scr, long used, const std::string& fill) {
    if (used < 75) scr.print(std::string_view(fill).substr(0, static_cast<size_t>(75 - used)), false);
}
}  // namespace

void SCREENLIST(Sys& s, int ticks) {
    State& st = s.st;
    Screen& scr = s.pc.screen;
    const FramePieces fr;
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
    to_frame(scr, static_cast<long>(head.size()), fr.blanks);
    right_side(scr, fr, fr.side);
    std::string line;   // every line is built here
    std::string_view rec;
    for (long r = 1; r <= count; ++r) {
        rec = data.record(r);
        line.assign(fr.record);
        dbfile::append_num(line, r);
        line += ' ';
        line += static_cast<char>(25);
        scr.print(line, false);
        to_frame(scr, static_cast<long>(line.size()), fr.dashes);
        right_side(scr, fr, fr.side);
        if (colour == 16) colour = 1;
        const int fg = st.COLORFLAG != 0 ? colour : 12;
        for (int k = 1; k <= n; ++k) {
            scr.color(7, 0);
            scr.print(fr.left, false);
            scr.color(fg, 0);
            line.assign(st.LINES(4 + k));
            line += " : ";
            line += dbfile::rtrim_view(dbfile::field_view(rec, k));
            scr.print(line, false);
            scr.color(7, 0);
            // Column 76, on the next line when the text runs past it.
            const long used = 2 + static_cast<long>(line.size());
            if (used > 75) scr.print("", true);
            to_frame(scr, used > 75 ? 0 : used, fr.blanks);
            right_side(scr, fr, fr.side);
        }
        s.pc.changed();
        if (ticks > 0) TICKWAIT(s.pc, ticks);
        ++colour;
    }
    // The record and its fields as the last one read left them.
    st.RECORD.assign(rec);
    for (int k = 1; k <= dbfile::MAXFIELDS; ++k) st.ANSWERS(k) = dbfile::field_view(rec, k);
    scr.print(T("░╚") + STRING(73, 205) + T("╝"), false);
    right_side(scr, fr, "");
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
