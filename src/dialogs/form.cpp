#include "dialogs/form.h"

#include "dialogs/backdrop.h"
#include "dialogs/form_tables.h"
#include "dialogs/getfield.h"
#include "dialogs/header.h"
#include "dialogs/okbox.h"
#include "platform/basic_error.h"
#include "platform/keyboard.h"
#include "screen/basic.h"
#include "screen/system.h"
#include "screen/video.h"
#include "state/entries.h"
#include "state/hotkey.h"
#include "state/sys.h"
#include "state/transfer.h"

namespace {

// PRESETS and OPTS are dimensioned (10, 10).
std::string& slot(std::array<std::array<std::string, 11>, 11>& t, double field, double n) {
    const long f = ROUND(field), k = ROUND(n);
    if (f < 0 || f > 10 || k < 0 || k > 10) RAISE(err::SUBSCRIPT);
    return t[static_cast<size_t>(f)][static_cast<size_t>(k)];
}

// Reads the description of field i and returns its name length + field length.
long read_field(Sys& s, int i) {
    FormWork& f = s.st.form;
    s.st.LINES(i) = form_read(s);
    f.LENGTH(i) = static_cast<float>(VAL(form_read(s)));
    f.TYPE(i) = form_read(s);
    f.MANDATORY(i) = static_cast<float>(VAL(form_read(s)));
    f.HELP(i) = form_read(s);
    f.NPRESETS(i) = static_cast<float>(VAL(form_read(s)));
    f.NOPTIONS(i) = static_cast<float>(VAL(form_read(s)));
    for (int j = 1; j <= f.NPRESETS(i); ++j) {
        std::string p = form_read(s);
        if (p == "HOY") p = s.pc.date_str();
        slot(f.PRESETS, i, j) = p;
        f.HELP(i) += "-" + CHR(16) + " F" + LTRIM(STR(static_cast<float>(j))) + "_" + p;
    }
    if (f.NOPTIONS(i) > 0) {
        for (int j = 1; j <= f.NOPTIONS(i); ++j) slot(f.OPTS, i, j) = form_read(s);
        f.HELP(i) += " " + CHR(219) + " Pg " + CHR(24) + CHR(25) + " Opcs.";
    }
    if (f.HELP(i).size() > 78) {
        MSGBOX(s, "LINEA DE ABAJO MUY LARGA");
    }
    return static_cast<long>(s.st.LINES(i).size()) + ROUND(f.LENGTH(i));
}

void label(Sys& s, int i, int X, int Y) {
    Screen& scr = s.pc.screen;
    scr.locate(Y + i, X);
    scr.print(s.st.LINES(i) + ": ", false);
    scr.color(12, 12);
    scr.print(" [" + SPACE(ROUND(s.st.form.LENGTH(i))) + "]", false);
}

}  // namespace

void RUNFORM(Sys& s, const FormCall& call) {
    State& st = s.st;
    RESTORE(s, call.start);
    st.NITEMS = call.count;
    st.FORMLEFT = call.left;
    st.FORMTOP = call.top;
    st.FORMTITLE = call.title;
    st.FORMHIDDEN = call.hidden ? 1 : 0;
    if (call.erase) st.FORMERASE = *call.erase ? 1 : 0;
    if (!call.help.empty()) st.HELPKEY = call.help;
    FORM(s);
    st.FORMHIDDEN = 0;
}

void FORM(Sys& s) {
    State& st = s.st;
    FormWork& f = st.form;
    for (int i = 1; i <= 20; ++i) f.RESULTS(i) = "";
    if (!st.TITLE.empty()) {
        SCRHEADER(s);
        st.TITLE = "";
    }
    // The position is rounded once, so fields on half rows keep one row each.
    const int X = CINT(st.FORMLEFT), Y = CINT(st.FORMTOP);
    const float n = st.NITEMS;
    long maxw = 0;
    for (int i = 1; i <= n; ++i) maxw = std::max(maxw, read_field(s, i));
    VBOX(s.pc, Rect{Y + 1, X - 1, CINT(Y + n), static_cast<int>(X + maxw + 5)}, st.FORMTITLE, Frame::DOUBLE, 3, 12,
         12);

    const bool hidden = st.FORMHIDDEN == 1;
    Screen& scr = s.pc.screen;
    if (hidden) scr.color(0, 0);
    for (int i = 1; i <= n; ++i) {
        st.ANSWERS(i) = "";
        label(s, i, X, Y);
    }

    int i = 1;
    bool redraw = true;
    for (;;) {
        if (st.LINES(i).empty() || f.LENGTH(i) == 0 || f.TYPE(i).empty()) {
            MSGBOX(s, "FALTAN PARAMETROS EN CUESTIONARIO");
            ENDPROGRAM();
        }
        if (redraw) {
            scr.color(12, 12);
            label(s, i, X, Y);
            const std::string& help = f.HELP(i);
            VPRINT(s.pc, STRING(80, '-'), 25, 1);
            VPRINT(s.pc, help, 25, static_cast<int>(ROUND(40 - help.size() / 2.0)));
            for (int j = 1; j <= f.NPRESETS(i); ++j)
                s.pc.kbd.bind(j, LEFT(slot(f.PRESETS, i, j) + key::ENTER, 15));
        }
        redraw = true;

        FieldStyle style;
        if (hidden) style.fill = 219, style.fgEdit = style.bgEdit = style.fgDone = style.bgDone = 0;
        std::string k;
        GETFIELD(s, static_cast<int16_t>(Y + i), static_cast<int16_t>(X + st.LINES(i).size() + 4),
                 static_cast<int16_t>(CINT(f.LENGTH(i))), f.TYPE(i), style, st.ANSWERS(i),
                 f.RESULTS(i), k);
        if (!f.RESULTS(i).empty()) st.ANSWERS(i) = f.RESULTS(i);

        if (k == scan::code(scan::F1)) HOTKEY(s, {.what = Accessory::HELP});
        if (k == key::ESC && !hidden) {
            BACKDROP(s);
            ENTER(MAINMENU);
        }
        if (f.MANDATORY(i) == 1 && f.RESULTS(i).empty()) {
            WARNTUNE(s.pc);
            BoxStyle style;
            style.text = 12;
            OKBOX(s, 10, 30, "ESTE ITEM ES OBLIGATORIO", "", style);
            continue;
        }
        const int q = static_cast<int>(ROUND(f.NOPTIONS(i)));
        if (k == scan::code(scan::UP) || k == scan::code(scan::SHIFT_TAB)) {
            if (i == 1) {
                st.ANSWERS(1) = f.RESULTS(1);
            } else {
                st.ANSWERS(i - 1) = f.RESULTS(i - 1);
                --i;
            }
        } else if (k == scan::code(scan::DOWN) || k == key::TAB || k == key::ENTER) {
            if (i >= n) break;
            st.ANSWERS(i + 1) = f.RESULTS(i + 1);
            ++i;
        } else if (k == scan::code(scan::F12)) {
            if (!hidden) {
                HOTKEY(s, {.what = Accessory::DIARY});
                st.ANSWERS(i) = "";
            }
        } else if ((k == scan::code(scan::PGUP) || k == scan::code(scan::PGDN)) && q > 0) {
            float& o = f.OPTNUM(i);
            if (k == scan::code(scan::PGUP)) o = o >= q ? 1 : o + 1;
            else o = o > 1 ? o - 1 : q;
            st.ANSWERS(i) = slot(f.OPTS, i, o);
            redraw = false;
        } else if (k == scan::code(scan::F11)) {
            HotKeyCall calc{.what = Accessory::CALCULATOR, .value = 1.0};
            HOTKEY(s, calc);
            st.ANSWERS(i) = calc.value > 0 ? LTRIM(STRD(calc.value)) : "";
            redraw = false;
        }
    }

    scr.color(7, 0);
    VPRINT(s.pc, STRING(80, 176), 25, 1);
    if (st.FORMERASE == 1) {
        for (int r = Y; r <= Y + n + 2; ++r) {
            scr.locate(r, X - 4);
            scr.print(STRING(maxw + 12, 176), false);
        }
        st.FORMERASE = 0;
    }
}
