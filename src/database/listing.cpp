#include "database/listing.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "database/chosen.h"
#include "database/dbentry.h"
#include "dbfile/dbfiles.h"
#include "database/norecords.h"
#include "database/listtext.h"
#include "dbfile/records.h"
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
    const int to = MENU(s, {.items = where, .title = "LISTADO DE : " + st.BASENAME});
    if (to == 1) PRINTLIST(s);
    if (to != 2) ENTER_DBMENU();
    const int c = MENU(s, {.items = speed, .help = "VELOCIDAD"});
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

// A whole row of the listing, built off the screen and put on it in one copy:
// drawn piece by piece, in its colours, it cost most of a long listing's time.
using Row = std::array<Cell, Screen::COLS>;

// The row before its text: `fill` up to column 75 and the right side, in the
// standard colour and the dark one, as right_side() draws them.
Row frame_row(const FramePieces& fr, char fill, uint8_t plain, uint8_t dark) {
    Row row;
    row.fill(Cell{static_cast<uint8_t>(fill), plain});
    to_cells(&row[75], fr.side, plain);
    to_cells(&row[76], fr.shade, dark);
    to_cells(&row[78], fr.shade, plain);
    return row;
}

// The attribute of a colour, as the screen makes it; the screen is left in the
// standard colour.
uint8_t attr_of(Screen& scr, int fg) {
    scr.color(fg, 0);
    const uint8_t a = scr.color_attr();
    scr.color(7, 0);
    return a;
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
    const dbfile::Definition d = LOADDEFINITION(s);
    int colour = 1;
    if (st.NRECORDS <= 0) {
        NORECORDS(s);
        BACKDROP(s);
        scr.view_print();
        ENTER_DBMENU();
    }
    const int n = d.fields;
    const long count = static_cast<long>(st.NRECORDS);
    st.BDDFILE = st.BASENAME + ".BDD";
    dbfile::RecordReader data(s.pc.files, st.BDDFILE, count);
    scr.locate(6, 1);
    const std::string head = T("░║ REGISTROS : ") + dbfile::num(st.NRECORDS);
    scr.print(head, false);
    to_frame(scr, static_cast<long>(head.size()), fr.blanks);
    right_side(scr, fr, fr.side);
    const uint8_t plain = attr_of(scr, 7), dark = attr_of(scr, 8);
    Row record_row = frame_row(fr, '-', plain, dark);
    to_cells(record_row.data(), fr.record, plain);
    Row field_row = frame_row(fr, ' ', plain, dark);
    to_cells(field_row.data(), fr.left, plain);
    const size_t record_at = fr.record.size();
    std::vector<std::string> names;   // "NAME : " of each field
    for (int k = 1; k <= n; ++k) names.push_back(d.names[static_cast<size_t>(k)] + " : ");
    // Each row is built over the last one of its kind: only the cells that the
    // last text covered and this one does not go back to the frame's.
    Row record = record_row, field = field_row;
    size_t record_end = record_at, field_end = 2;
    auto clear_past = [](Row& row, const Row& frame, size_t& end, size_t used) {
        const auto at = [](auto& cells, size_t i) { return cells.begin() + static_cast<std::ptrdiff_t>(i); };
        if (end > used) std::copy(at(frame, used), at(frame, end), at(row, used));
        end = used;
    };
    std::string line;   // every line's text is built here
    std::string_view rec;
    for (long r = 1; r <= count; ++r) {
        rec = data.record(r);
        line.clear();
        dbfile::append_num(line, r);
        line += ' ';
        line += static_cast<char>(25);
        if (record_at + line.size() <= 75) {
            to_cells(&record[record_at], line, plain);
            clear_past(record, record_row, record_end, record_at + line.size());
            scr.print(record);
        } else {
            line.insert(0, fr.record);
            scr.print(line, false);
            to_frame(scr, static_cast<long>(line.size()), fr.dashes);
            right_side(scr, fr, fr.side);
        }
        if (colour == 16) colour = 1;
        const int fg = st.COLORFLAG != 0 ? colour : 12;
        const uint8_t ink = attr_of(scr, fg);
        for (int k = 1; k <= n; ++k) {
            const std::string& name = names[static_cast<size_t>(k - 1)];
            const std::string_view value = dbfile::rtrim_view(dbfile::field_view(rec, k));
            // Column 76, on the next line when the text runs past it.
            const long used = 2 + static_cast<long>(name.size() + value.size());
            if (used <= 75) {
                to_cells(&field[2], name, ink);
                to_cells(&field[2 + name.size()], value, ink);
                clear_past(field, field_row, field_end, static_cast<size_t>(used));
                scr.print(field);
                continue;
            }
            scr.print(fr.left, false);
            scr.color(fg, 0);
            line.assign(name);
            line += value;
            scr.print(line, false);
            scr.color(7, 0);
            scr.print("", true);
            to_frame(scr, 0, fr.blanks);
            right_side(scr, fr, fr.side);
        }
        s.pc.changed();
        if (ticks > 0) TICKWAIT(s.pc, ticks);
        ++colour;
    }
    // The record as the last one read left it.
    st.RECORD.assign(rec);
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
