#include <cstdio>

#include "dialogs/menu.h"

#include "dialogs/backdrop.h"
#include "dialogs/header.h"
#include "dialogs/okbox.h"
#include "platform/cp437.h"
#include "screen/basic.h"
#include "screen/system.h"
#include "screen/video.h"
#include "state/basic_array.h"
#include "state/entries.h"
#include "state/hotkey.h"
#include "state/sys.h"
#include "state/transfer.h"

namespace {

const char* const WEEKDAYS[] = {"DOMINGO", "LUNES",   "MARTES", "MIERCOLES",
                                "JUEVES",  "VIERNES", "SABADO"};

struct Menu {
    BasicArray<std::string, 0, 15> options;   // " » " and the item, padded to w
    int n = 0;      // options
    int w = 0;      // width of an option line
    int top = 0;    // T: the row above the first option
    int m = 40;     // middle column
    int h = 0;      // animation steps - 1
};

void open_scroll(Sys& s, const Menu& g) {
    const int half = g.w / 2, T0 = g.top, M = g.m;
    for (int k = 0; k <= g.h; ++k) {
        const int e = k < half ? k : half;
        VPRINT(s.pc, T("╔╗■"), T0 - 1, M - k - 1);
        VPRINT(s.pc, T("■╔╗"), T0 - 1, M + k - 2);
        VPRINT(s.pc, STRING(e, 205) + T("╬╝▒▒"), T0, M);
        VPRINT(s.pc, T("╚╬") + STRING(e, 205), T0, M - k - 1);
        for (int i = 1; i <= g.n; ++i) {
            const std::string& opt = g.options(i);
            const std::string a = LEFT(opt, half), b = RIGHT(opt, half);
            VPRINT(s.pc, RIGHT(b, k) + T("║▒▒"), T0 + i, M);
            VPRINT(s.pc, T("║") + LEFT(a, k), T0 + i, M - k);
        }
        VPRINT(s.pc, STRING(e, 205) + T("╝▒▒"), T0 + g.n + 1, M);
        VPRINT(s.pc, T("╚") + STRING(e, 205), T0 + g.n + 1, M - k);
        VPRINT(s.pc, T("▒▒"), T0 + g.n + 2, M + k);
        VPRINT(s.pc, T("▒▒"), T0 + g.n + 2, M - k + 1);
    }
}

// Repeats the steps of open_scroll with the background character, so the menu vanishes from the
// middle outwards. The lengths count the frame and shadow characters too: k + 3 covers k
// characters of text, one of frame and two of shadow.
void close_scroll(Sys& s, const Menu& g) {
    const int T0 = g.top, M = g.m;
    auto sh = [&](long n) { return STRING(n, 176); };
    for (int k = 0; k <= g.h; ++k) {
        VPRINT(s.pc, sh(3), T0 - 1, M + k - 2);
        VPRINT(s.pc, sh(3), T0 - 1, M - k - 1);
        VPRINT(s.pc, sh(k + 3), T0, M);
        VPRINT(s.pc, sh(2) + sh(k + 3), T0, M - k - 1);
        for (int i = 1; i <= g.n; ++i) {
            VPRINT(s.pc, sh(k + 3), T0 + i, M);
            VPRINT(s.pc, sh(k + 1), T0 + i, M - k);
        }
        VPRINT(s.pc, sh(k + 3), T0 + g.n + 1, M);
        VPRINT(s.pc, sh(k), T0 + g.n + 1, M - k);
        VPRINT(s.pc, sh(2), T0 + g.n + 2, M + k);
        VPRINT(s.pc, sh(2), T0 + g.n + 2, M - k + 1);
    }
}

void mark_letters(Sys& s, const Menu& g, int attr) {
    for (int i = 1; i <= g.n; ++i)
        VPRINTA(s.pc, MID(g.options(i), 4, 1), g.top + i, g.m - g.h + 4, attr);
    s.pc.screen.color(7, 0);
}

// The status box and the clock are in the standard colour, whatever lay under them.
constexpr int STANDARD = 0x07;

// Draws only the frame and the label; MENU's loop writes the clock at column 25 and the date at
// column 44 of row 23.
void status_box(Sys& s) {
    VPRINTA(s.pc, T("┌") + STRING(54, 196) + T("┐"), 22, 14, STANDARD);
    VPRINTA(s.pc, T("│") + SPACE(54) + T("│"), 23, 14, STANDARD);
    VPRINTA(s.pc, T("└") + STRING(54, 196) + T("┘"), 24, 14, STANDARD);
    VPRINTA(s.pc, "HORA :", 23, 17, STANDARD);
}

// The saver starts when the clock's second comes round to the one before now.
int idle_target(Sys& s) {
    const int t = s.pc.wall().second - 1;
    return t < 0 ? 59 : t;
}

std::string two(int v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", v % 100);
    return buf;
}

}  // namespace

int MENU(Sys& s, const MenuCall& call) {
    State& st = s.st;
    const std::vector<std::string>& table = call.items;
    if (!call.title.empty()) SCRHEADER(s, call.title);
    if (!call.help.empty()) st.HELPKEY = call.help;
    s.pc.files.close_all();

    Menu g;
    g.n = static_cast<int>(table.size());
    g.top = (25 - g.n) / 2;
    for (int i = 1; i <= g.n; ++i) {
        g.options(i) = T(" » ") + table[i - 1];
        if (static_cast<int>(g.options(i).size()) > g.w) g.w = static_cast<int>(g.options(i).size());
    }
    if (g.w % 2) ++g.w;
    for (int i = 1; i <= g.n; ++i) g.options(i) += SPACE(g.w - static_cast<long>(g.options(i).size()));
    g.h = g.w / 2 + 1;

    const int mark = st.COLORFLAG == -1 ? 0x0C : 0x70;
    open_scroll(s, g);
    status_box(s);
    mark_letters(s, g, mark);
    int target = idle_target(s);

    int choice = 0;
    for (;;) {
        std::string k = s.pc.inkey();
        if (k == key::F1) {
            HOTKEY(s, {.what = Accessory::HELP});
            continue;
        }
        if (k == key::F12) {
            HOTKEY(s, {.what = Accessory::DIARY,
                       .standard_colour = true, .flush_keys = true, .redraw_header = true});
            k.clear();
            target = idle_target(s);
        }
        if (k == key::F11) {
            HOTKEY(s, {.what = Accessory::CALCULATOR, .flush_keys = true});
            k.clear();
        }
        const WallTime now = s.pc.wall();
        const int16_t day = WEEKDAY(s.pc);
        if (now.second == target) {
            HOTKEY(s, {.what = Accessory::SAVER});
            BACKDROP(s);
            ENTER(MAINMENU);
        }
        VPRINTA(s.pc, two(now.hour) + ":" + two(now.minute) + ":" + two(now.second), 23, 25, STANDARD);
        const std::string name = (day >= 1 && day <= 7) ? WEEKDAYS[day - 1] : "";
        VPRINTA(s.pc, name + " " + two(now.day) + "-" + two(now.month) + "-" + std::to_string(now.year) +
                       "    ",
                23, 44, STANDARD);
        if (k.empty()) {
            s.pc.idle_second();
            continue;
        }
        const std::string uk = UCASE(k);
        for (int i = 1; i <= g.n; ++i)
            if (uk.size() == 1 && uk == UCASE(MID(g.options(i), 4, 1))) choice = i;
        if (choice != 0) break;

        WARNTUNE(s.pc);
        MSGBOX(s, "UTILICE SOLAMENTE LAS LETRAS RESALTADAS", " (LA PRIMERA DE CADA OPCION) o F12-F11");
        mark_letters(s, g, mark);
        status_box(s);
        target = idle_target(s);
    }

    mark_letters(s, g, STANDARD);
    for (int r = 20; r <= 24; ++r) VPRINT(s.pc, STRING(75, 176), r, 3);
    close_scroll(s, g);
    // The title goes with the menu: one opened next without a title of its own
    // draws the header with none after the diary.
    st.HEADERTITLE = "";
    return choice;
}
