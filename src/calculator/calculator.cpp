/*
 * Runs the calculator from opening to closing: a loop polls the keyboard, hands each key to a
 * dispatcher and acts on the step it returns. The entry, accumulator, memory and window position
 * sit together in one work area in the shared state, which the key handlers change and the window
 * functions read. Operators use up the entry, and the range of the accumulator is checked
 * afterwards, in the loop. RESULT works both ways: its value on entry may ask for a result, and it
 * is then overwritten on closing.
 */
#include "calculator/calculator.h"

#include "calculator/calc_arith.h"
#include "calculator/calc_functions.h"
#include "calculator/calc_keys.h"
#include "calculator/calc_memory.h"
#include "calculator/calc_window.h"
#include "platform/keyboard.h"
#include "screen/system.h"
#include "screen/winstore.h"
#include "state/hotkey.h"
#include "state/open_flag.h"
#include "state/sys.h"

namespace {

// What the loop does after a key: finish puts the cursor home and checks the range, poll goes
// straight back for the next key, close ends the calculator.
enum class Next { finish, poll, close };

// After every operator: the entry is used up.
void operator_end(Sys& s) {
    calc::clear_entry(s.st.calc);
    calc::show_entry(s);
    calc::show_accum(s);
}

// Operators may leave the accumulator past the limit until this runs: 999999999999 plus 1 is shown
// first, then reported, and the calculation is cleared.
void range_check(Sys& s) {
    CalcWork& c = s.st.calc;
    if (!calc::out_of_range(c.ACCUM)) return;
    calc::message(s, "ERROR: OVERFLOW", "NUMERO FUERA DEL RANGO PERMITIDO");
    calc::clear_all(c);
    calc::show_entry(s);
    calc::show_accum(s);
    calc::cursor_home(s);
}

// The arrows move the window one cell within its limits.
Next move(Sys& s, int& coord, int step, int lo, int hi) {
    s.pc.screen.cursor_visible(false);
    const int to = coord + step;
    // The callers' limits keep the 28 by 18 window on the screen: CALCX 50 ends it at column 77,
    // and CALCY 13 puts its top on row 8 and its bottom on row 25.
    if (to < lo || to > hi) {
        s.pc.screen.cursor_visible(true);
        return Next::finish;
    }
    coord = to;
    // The old window must go before the new one is drawn, since draw saves what lies under it;
    // otherwise a copy of the old window would be saved as background.
    WINREST(s.pc, s.store);
    calc::draw(s);
    return Next::poll;
}

Next extended(Sys& s, unsigned char scan) {
    CalcWork& c = s.st.calc;
    switch (scan) {
        case scan::RIGHT: return move(s, c.CALCX, +1, 2, 50);
        case scan::LEFT: return move(s, c.CALCX, -1, 2, 50);
        case scan::UP: return move(s, c.CALCY, -1, 6, 13);
        case scan::DOWN: return move(s, c.CALCY, +1, 6, 13);
        case scan::F1:
            s.pc.screen.cursor_visible(false);
            s.st.HELPKEY = "CALCU";
            HOTKEY(s, {.what = Accessory::HELP});
            return Next::finish;
        case scan::F12: HOTKEY(s, {.what = Accessory::DIARY}); return Next::finish;
        default: calc::valid_keys(s); return Next::finish;
    }
}

Next handle(Sys& s, const std::string& k) {
    CalcWork& c = s.st.calc;
    // A negative result means that the key is not an extended one and is handled as a character
    // below.
    if (const int sc = scan::of(k); sc >= 0) return extended(s, static_cast<unsigned char>(sc));
    if (k.size() != 1) { calc::valid_keys(s); return Next::finish; }
    const char ch = k[0];
    if (ch >= '0' && ch <= '9') {
        calc::redraw_digits(s);
        calc::flash(s, ch);
        if (calc::add_digit(c, ch)) calc::show_entry(s);
        return Next::finish;
    }
    // Letters match in capitals only: a small c falls through to the list of valid keys.
    switch (ch) {
        case '\r':
        case '=':
            calc::message(s, "    EL IGUAL ES AUTOMATICO", "DESPUES DE APRETAR EL OPERADOR");
            return Next::poll;
        case '.':
            // The entry line needs no redraw: "12." still has the value 12 and would be shown the
            // same.
            calc::add_point(c);
            calc::flash(s, '.');
            return Next::finish;
        case '+': calc::add(c); operator_end(s); calc::flash(s, '+'); return Next::finish;
        case '-': calc::subtract(c); operator_end(s); calc::flash(s, '-'); return Next::finish;
        case '*':
            // A product too large to show goes straight to the range check.
            if (calc::multiply(c)) {
                operator_end(s);
                calc::flash(s, '*');
            }
            return Next::finish;
        case '/':
            // A refused division skips operator_end, so the entry stays as typed and can be
            // corrected.
            if (calc::divide(c)) operator_end(s);
            calc::flash(s, '/');
            return Next::finish;
        case ' ':
            calc::change_sign(c);
            calc::show_entry(s);
            calc::flash(s, ' ');
            return Next::finish;
        case '\b':
            if (calc::backspace(c)) calc::show_entry(s);
            calc::flash(s, '\b');
            return Next::finish;
        case 'C':
            calc::clear_all(c);
            calc::show_entry(s);
            calc::show_accum(s);
            calc::flash(s, 'C');
            return Next::finish;
        case 'X':
            calc::clear_entry(c);
            calc::show_entry(s);
            calc::flash(s, 'X');
            return Next::finish;
        // Without a request this key does nothing beyond the usual finish.
        case 'I': return c.request ? Next::close : Next::finish;
        case key::ESC_CHAR: return Next::close;
        case 'F': calc::functions_key(s); return Next::finish;
        case 'M': calc::memory_key(s); return Next::finish;
        case 'R': return calc::root_key(s) ? Next::finish : Next::poll;
        default: calc::valid_keys(s); return Next::finish;
    }
}

}  // namespace

void CALCULATOR(Sys& s, double& RESULT) {
    // The work area is shared, so a second call while one is running would reset the first one's
    // numbers; it returns with RESULT untouched.
    if (s.st.CALCOPEN) return;
    OpenFlag open(s.st.CALCOPEN);
    CalcWork& c = s.st.calc;
    // This must come before the next two lines, whose fields it would wipe. It also resets the
    // memory and the window's position, so nothing carries over from the last use.
    c = CalcWork{};
    c.request = RESULT == 1.0;
    c.callerhelp = s.st.HELPKEY;
    s.pc.screen.cursor_visible(false);
    calc::draw(s);
    SETSHIFT(s.pc, 0, 1, 1, 0);
    for (;;) {
        const std::string k = s.pc.inkey();
        // Repeated on each pass, empty polls included, so the shift state is set again even if it
        // changes while the calculator is open.
        SETSHIFT(s.pc, 0, 1, 1, 0);
        s.pc.screen.color(0, 7);
        if (k.empty()) {
            s.pc.idle();
            continue;
        }
        const Next next = handle(s, k);
        if (next == Next::close) break;
        if (next == Next::finish) {
            calc::cursor_home(s);
            range_check(s);
        }
    }
    if (c.request) RESULT = c.ACCUM;
    WINREST(s.pc, s.store);
    s.pc.screen.color(7, 0);
    s.pc.screen.cursor_visible(false);
    KBFLUSH(s.pc);
    // F1 replaces HELPKEY with the calculator's own topic; the caller's is put back here.
    s.st.HELPKEY = c.callerhelp;
}
