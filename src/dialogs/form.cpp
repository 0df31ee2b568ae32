#include "dialogs/form.h"

#include <algorithm>
#include <array>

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
#include "state/basic_array.h"
#include "state/entries.h"
#include "state/hotkey.h"
#include "state/sys.h"
#include "state/transfer.h"

namespace {

using Grid = std::array<std::array<std::string, 11>, 11>;

// PRESETS and OPTS are dimensioned (10, 10).
std::string& slot(Grid& t, double field, double n) {
    const long f = ROUND(field), k = ROUND(n);
    if (f < 0 || f > 10 || k < 0 || k > 10) RAISE(err::SUBSCRIPT);
    return t[static_cast<size_t>(f)][static_cast<size_t>(k)];
}

// The fields of one form, 1 .. its count: their descriptions and their texts.
struct Fields {
    BasicArray<std::string, 0, 20> name;
    BasicArray<float, 0, 20> length;
    BasicArray<std::string, 0, 20> type;
    BasicArray<float, 0, 20> mandatory;
    BasicArray<std::string, 0, 20> help;
    BasicArray<float, 0, 20> npresets;
    BasicArray<float, 0, 20> noptions;
    Grid presets{};
    BasicArray<std::string, 0, 20> answer;   // what the field shows and gives back
    BasicArray<std::string, 0, 20> result;   // what GETFIELD returned last time
};

// Reads the description of field i and returns its name length + field length.
long read_field(Sys& s, FormReader& in, Fields& f, int i) {
    f.name(i) = in.next();
    f.length(i) = static_cast<float>(VAL(in.next()));
    f.type(i) = in.next();
    f.mandatory(i) = static_cast<float>(VAL(in.next()));
    f.help(i) = in.next();
    f.npresets(i) = static_cast<float>(VAL(in.next()));
    f.noptions(i) = static_cast<float>(VAL(in.next()));
    for (int j = 1; j <= f.npresets(i); ++j) {
        std::string p = in.next();
        if (p == "HOY") p = s.pc.date_str();
        slot(f.presets, i, j) = p;
        f.help(i) += "-" + CHR(16) + " F" + LTRIM(STR(static_cast<float>(j))) + "_" + p;
    }
    if (f.noptions(i) > 0) {
        for (int j = 1; j <= f.noptions(i); ++j) slot(s.st.form.OPTS, i, j) = in.next();
        f.help(i) += " " + CHR(219) + " Pg " + CHR(24) + CHR(25) + " Opcs.";
    }
    if (f.help(i).size() > 78) {
        MSGBOX(s, "LINEA DE ABAJO MUY LARGA");
    }
    return static_cast<long>(f.name(i).size()) + ROUND(f.length(i));
}

void label(Sys& s, const Fields& f, int i, int X, int Y) {
    Screen& scr = s.pc.screen;
    scr.locate(Y + i, X);
    scr.print(f.name(i) + ": ", false);
    scr.color(12, 12);
    scr.print(" [" + SPACE(ROUND(f.length(i))) + "]", false);
}

}  // namespace

std::vector<std::string> RUNFORM(Sys& s, const FormCall& call) {
    State& st = s.st;
    FormWork& w = st.form;
    FormReader in(call.start);
    if (call.erase) w.erase = *call.erase;
    if (!call.help.empty()) st.HELPKEY = call.help;
    Fields f;
    if (!call.header.empty()) SCRHEADER(s, call.header);
    // The position is rounded once, so fields on half rows keep one row each.
    const int X = CINT(call.left), Y = CINT(call.top);
    const int n = call.count;
    long maxw = 0;
    for (int i = 1; i <= n; ++i) maxw = std::max(maxw, read_field(s, in, f, i));
    VBOX(s.pc, Rect{Y + 1, X - 1, CINT(Y + n), static_cast<int>(X + maxw + 5)}, call.title, Frame::DOUBLE, 3, 12,
         12);

    const bool hidden = call.hidden;
    Screen& scr = s.pc.screen;
    if (hidden) scr.color(0, 0);
    for (int i = 1; i <= n; ++i) {
        f.answer(i) = "";
        label(s, f, i, X, Y);
    }

    int i = 1;
    bool redraw = true;
    for (;;) {
        if (f.name(i).empty() || f.length(i) == 0 || f.type(i).empty()) {
            MSGBOX(s, "FALTAN PARAMETROS EN CUESTIONARIO");
            ENDPROGRAM();
        }
        if (redraw) {
            scr.color(12, 12);
            label(s, f, i, X, Y);
            const std::string& help = f.help(i);
            VPRINT(s.pc, STRING(80, '-'), 25, 1);
            VPRINT(s.pc, help, 25, static_cast<int>(ROUND(40 - help.size() / 2.0)));
            for (int j = 1; j <= f.npresets(i); ++j)
                s.pc.kbd.bind(j, LEFT(slot(f.presets, i, j) + key::ENTER, 15));
        }
        redraw = true;

        FieldStyle style;
        if (hidden) style.fill = 219, style.fgEdit = style.bgEdit = style.fgDone = style.bgDone = 0;
        std::string k;
        GETFIELD(s, static_cast<int16_t>(Y + i), static_cast<int16_t>(X + f.name(i).size() + 4),
                 static_cast<int16_t>(CINT(f.length(i))), f.type(i), style, f.answer(i), f.result(i), k);
        if (!f.result(i).empty()) f.answer(i) = f.result(i);

        if (k == scan::code(scan::F1)) HOTKEY(s, {.what = Accessory::HELP});
        if (k == key::ESC && !hidden) {
            BACKDROP(s);
            ENTER(MAINMENU);
        }
        if (f.mandatory(i) == 1 && f.result(i).empty()) {
            WARNTUNE(s.pc);
            BoxStyle style;
            style.text = 12;
            OKBOX(s, 10, 30, "ESTE ITEM ES OBLIGATORIO", "", style);
            continue;
        }
        const int q = static_cast<int>(ROUND(f.noptions(i)));
        if (k == scan::code(scan::UP) || k == scan::code(scan::SHIFT_TAB)) {
            if (i == 1) {
                f.answer(1) = f.result(1);
            } else {
                f.answer(i - 1) = f.result(i - 1);
                --i;
            }
        } else if (k == scan::code(scan::DOWN) || k == key::TAB || k == key::ENTER) {
            if (i >= n) break;
            f.answer(i + 1) = f.result(i + 1);
            ++i;
        } else if (k == scan::code(scan::F12)) {
            if (!hidden) {
                HOTKEY(s, {.what = Accessory::DIARY});
                f.answer(i) = "";
            }
        } else if ((k == scan::code(scan::PGUP) || k == scan::code(scan::PGDN)) && q > 0) {
            float& o = w.OPTNUM(i);
            if (k == scan::code(scan::PGUP)) o = o >= q ? 1 : o + 1;
            else o = o > 1 ? o - 1 : q;
            f.answer(i) = slot(w.OPTS, i, o);
            redraw = false;
        } else if (k == scan::code(scan::F11)) {
            HotKeyCall calc{.what = Accessory::CALCULATOR, .value = 1.0};
            HOTKEY(s, calc);
            f.answer(i) = calc.value > 0 ? LTRIM(STRD(calc.value)) : "";
            redraw = false;
        }
    }

    scr.color(7, 0);
    VPRINT(s.pc, STRING(80, 176), 25, 1);
    if (w.erase) {
        for (int r = Y; r <= Y + n + 2; ++r) {
            scr.locate(r, X - 4);
            scr.print(STRING(maxw + 12, 176), false);
        }
        w.erase = false;
    }
    std::vector<std::string> answers;
    for (int j = 1; j <= n; ++j) answers.push_back(f.answer(j));
    return answers;
}
