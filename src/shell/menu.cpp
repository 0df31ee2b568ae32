/*
 * Runs a pop-up menu: a frame unrolls from the middle of the screen, then the keyboard is polled
 * under a running clock until a highlighted letter is pressed. MENU takes NITEMS, TITLE and
 * HELPKEY from the shared state, works out one geometry and hands it to the drawing helpers, which
 * must share it to hit the same cells. The caller finds the result in CHOICE. A menu left idle
 * does not return: it leaves by a transfer to the main menu.
 */
#include <cstdio>

#include "calculator/calculator.h"
#include "dialogs/backdrop.h"
#include "dialogs/okbox.h"
#include "diary/diary.h"
#include "extras/header.h"
#include "extras/help.h"
#include "extras/saver.h"
#include "platform/cp437.h"
#include "screen/basic.h"
#include "screen/system.h"
#include "screen/video.h"
#include "shell/shell.h"
#include "shell/sys.h"
#include "shell/transfer.h"

namespace {

const char* const WEEKDAYS[] = {"DOMINGO", "LUNES",   "MARTES", "MIERCOLES",
                                "JUEVES",  "VIERNES", "SABADO"};

struct Menu {
    int n = 0;      // options
    int w = 0;      // width of an option line
    int top = 0;    // T: the row above the first option
    int m = 40;     // middle column
    // Equals w / 2 + 1: for options 14 wide it is 8, and k runs from 0 to 8. The extra step
    // matters, because up to k = w / 2 the left piece still covers column m, where the right half
    // begins.
    int h = 0;      // animation steps - 1
};

std::string rep(const char* utf8, long n) {
    std::string unit = T(utf8), out;
    for (long i = 0; i < n; ++i) out += unit;
    return out;
}

// Each step redraws both halves one column further out over the step before. OPTIONS must already
// be padded to w. With w = 14 the text ends up in columns 33-39 and 40-46, between bars at 32 and
// 47.
void open_scroll(Sys& s, const Menu& g) {
    const int half = g.w / 2, T0 = g.top, M = g.m;
    for (int k = 0; k <= g.h; ++k) {
        const int e = k < half ? k : half;
        VPRINT(s, T("╔╗■"), T0 - 1, M - k - 1);
        VPRINT(s, T("■╔╗"), T0 - 1, M + k - 2);
        VPRINT(s, rep("═", e) + T("╬╝▒▒"), T0, M);
        VPRINT(s, T("╚╬") + rep("═", e), T0, M - k - 1);
        for (int i = 1; i <= g.n; ++i) {
            const std::string& opt = s.st.OPTIONS(i);
            const std::string a = LEFT(opt, half), b = RIGHT(opt, half);
            VPRINT(s, RIGHT(b, k) + T("║▒▒"), T0 + i, M);
            VPRINT(s, T("║") + LEFT(a, k), T0 + i, M - k);
        }
        VPRINT(s, rep("═", e) + T("╝▒▒"), T0 + g.n + 1, M);
        VPRINT(s, T("╚") + rep("═", e), T0 + g.n + 1, M - k);
        VPRINT(s, T("▒▒"), T0 + g.n + 2, M + k);
        VPRINT(s, T("▒▒"), T0 + g.n + 2, M - k + 1);
    }
}

// Goes through the same steps as open_scroll, from the middle outwards, and writes character 176
// over each piece at the place where it was drawn.
void close_scroll(Sys& s, const Menu& g) {
    const int T0 = g.top, M = g.m;
    auto sh = [&](long n) { return STRING(n, 176); };
    for (int k = 0; k <= g.h; ++k) {
        VPRINT(s, sh(3), T0 - 1, M + k - 2);
        VPRINT(s, sh(3), T0 - 1, M - k - 1);
        VPRINT(s, sh(k + 3), T0, M);
        VPRINT(s, sh(2) + sh(k + 3), T0, M - k - 1);
        for (int i = 1; i <= g.n; ++i) {
            VPRINT(s, sh(k + 3), T0 + i, M);
            VPRINT(s, sh(k + 1), T0 + i, M - k);
        }
        VPRINT(s, sh(k + 3), T0 + g.n + 1, M);
        VPRINT(s, sh(k), T0 + g.n + 1, M - k);
        VPRINT(s, sh(2), T0 + g.n + 2, M + k);
        VPRINT(s, sh(2), T0 + g.n + 2, M - k + 1);
    }
}

// The text starts at column m - h + 1 and " » " takes three columns, so the letter is at m - h +
// 4; with h = 8 that is column 36.
void mark_letters(Sys& s, const Menu& g, int attr) {
    for (int i = 1; i <= g.n; ++i)
        VPRINTA(s, MID(s.st.OPTIONS(i), 4, 1), g.top + i, g.m - g.h + 4, attr);
    s.pc.screen.color(7, 0);
}

// The status box and the clock are in the standard colour, whatever lay under them.
constexpr int STANDARD = 0x07;

void status_box(Sys& s) {
    VPRINTA(s, T("┌") + STRING(54, 196) + T("┐"), 22, 14, STANDARD);
    VPRINTA(s, T("│") + SPACE(54) + T("│"), 23, 14, STANDARD);
    VPRINTA(s, T("└") + STRING(54, 196) + T("┘"), 24, 14, STANDARD);
    VPRINTA(s, "HORA :", 23, 17, STANDARD);
}

// The saver starts when the clock's second comes round to the one before now.
int idle_target(Sys& s) {
    // At second 20 the target is 19, which is 59 seconds away; at second 0 it wraps to 59.
    const int t = s.pc.wall().second - 1;
    return t < 0 ? 59 : t;
}

std::string two(int v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", v % 100);
    return buf;
}

}  // namespace

void MENU(Sys& s, const std::vector<std::string>& table) {
    State& st = s.st;
    if (!st.TITLE.empty()) SCRHEADER(s);
    s.pc.files.close_all();

    Menu g;
    g.n = static_cast<int>(st.NITEMS);
    // Must come before the loop, which would otherwise read past the end of table.
    if (g.n > static_cast<int>(table.size())) RAISE(9);
    g.top = (25 - g.n) / 2;
    for (int i = 1; i <= g.n; ++i) {
        st.OPTIONS(i) = T(" » ") + table[i - 1];
        if (static_cast<int>(st.OPTIONS(i).size()) > g.w) g.w = static_cast<int>(st.OPTIONS(i).size());
    }
    // LEFT and RIGHT each take w / 2 characters, so an odd width would lose the middle one.
    if (g.w % 2) ++g.w;
    for (int i = 1; i <= g.n; ++i) st.OPTIONS(i) += SPACE(g.w - static_cast<long>(st.OPTIONS(i).size()));
    g.h = g.w / 2 + 1;

    const int mark = st.COLORFLAG == -1 ? 0x0C : 0x70;
    open_scroll(s, g);
    status_box(s);
    mark_letters(s, g, mark);
    int target = idle_target(s);

    for (;;) {
        st.CHOICE = 0;
        std::string k = s.pc.inkey();
        if (k == key::F1) {
            SHOWHELP(s, st.HELPKEY);
            continue;
        }
        if (k == key::F12) {
            // TITLE is kept aside so that SCRHEADER draws this menu's own again; k is emptied
            // below so that F12 is not then refused as a wrong letter.
            const std::string title = st.TITLE;
            DIARY(s);
            k.clear();
            s.pc.screen.color(7, 0);
            KBFLUSH(s);
            st.TITLE = title;
            SCRHEADER(s);
            target = idle_target(s);
        }
        if (k == key::F11) {
            const std::string title = st.TITLE;
            const float nitems = st.NITEMS;
            double value = 0;
            CALCULATOR(s, value);
            KBFLUSH(s);
            st.TITLE = title;
            st.NITEMS = nitems;
            k.clear();
        }
        const WallTime now = s.pc.wall();
        int16_t day = 1;
        WEEKDAY(s, day);
        if (now.second == target) {
            st.SAVERMODE = "HORA";
            BIGNUM(s);
            BACKDROP(s);
            ENTER(MAINMENU);
        }
        VPRINTA(s, two(now.hour) + ":" + two(now.minute) + ":" + two(now.second), 23, 25, STANDARD);
        const std::string name = (day >= 1 && day <= 7) ? WEEKDAYS[day - 1] : "";
        // The trailing blanks wipe what a longer name left behind: JUEVES is three letters shorter
        // than MIERCOLES.
        VPRINTA(s, name + " " + two(now.day) + "-" + two(now.month) + "-" + std::to_string(now.year) +
                       "    ",
                23, 44, STANDARD);
        if (k.empty()) {
            s.pc.idle_second();
            continue;
        }
        const std::string uk = UCASE(k);
        // Only one-character keys can match, in either case. If two options share a letter, the
        // later one wins.
        for (int i = 1; i <= g.n; ++i)
            if (uk.size() == 1 && uk == UCASE(MID(st.OPTIONS(i), 4, 1))) st.CHOICE = static_cast<float>(i);
        if (st.CHOICE != 0) break;

        WARNTUNE(s);
        st.MSGLINE1 = "UTILICE SOLAMENTE LAS LETRAS RESALTADAS";
        st.MSGLINE2 = " (LA PRIMERA DE CADA OPCION) o F12-F11";
        MSGBOX(s);
        mark_letters(s, g, mark);
        status_box(s);
        target = idle_target(s);
    }

    mark_letters(s, g, STANDARD);
    for (int r = 20; r <= 24; ++r) VPRINT(s, STRING(75, 176), r, 3);
    close_scroll(s, g);
    // With TITLE empty, the next MENU draws no header unless its caller sets a title.
    st.TITLE = "";
}
