/*
 * Draws the calculator and keeps its number lines, key faces and pop-ups on the screen. Positions
 * are offsets from the left column and top row that CALCX and CALCY give at the moment of the
 * call, so the same code serves wherever the window has been moved. One table of faces drives both
 * the drawing and the flashing. The window and its pop-ups are saved on a shared window stack, so
 * they must be taken away in the reverse of the order in which they were opened.
 */
#include "calculator/calc_window.h"

#include "calculator/calc_arith.h"
#include "dialogs/backdrop.h"
#include "dialogs/okbox.h"
#include "platform/cp437.h"
#include "screen/basic.h"
#include "screen/system.h"
#include "screen/video.h"
#include "screen/winstore.h"
#include "state/sys.h"

namespace calc {

namespace {

// A key as drawn: the character that the key loop passes to flash, and where its label stands.
struct KeyFace {
    char key;
    const char* label;   // UTF-8
    int dx, dy;          // from the window's left column and top row
    int count;           // cells between the face's outer blanks
};

constexpr KeyFace FACES[] = {
    {'7', " 7 ", 2, 8, 1},   {'8', " 8 ", 8, 8, 1},   {'9', " 9 ", 14, 8, 1},
    {'R', " R ", 19, 8, 1},  {'+', " + ", 23, 8, 1},  {'4', " 4 ", 2, 10, 1},
    {'5', " 5 ", 8, 10, 1},  {'6', " 6 ", 14, 10, 1}, {'C', " C ", 19, 10, 1},
    {'-', " - ", 23, 10, 1}, {'1', " 1 ", 2, 12, 1},  {'2', " 2 ", 8, 12, 1},
    {'3', " 3 ", 14, 12, 1}, {'I', " I ", 19, 12, 1}, {'/', " / ", 23, 12, 1},
    {'0', " 0 ", 2, 14, 1},  {'.', " . ", 8, 14, 1},  {' ', " BARRA ", 14, 14, 5},
    {'*', " * ", 23, 14, 1}, {'\b', " ◄═ ", 2, 16, 2}, {'X', " X ", 8, 16, 1},
    {'F', " F ", 19, 16, 1}, {'M', " M ", 23, 16, 1},
};

// The title on the credit row, at most 24 characters.
constexpr const char* CREDIT = "CALCULADORA ZORANTE-KIP";

int left(Sys& s) { return s.st.calc.CALCX; }
// CALCY is five rows below the frame's top: a CALCY of 6 puts the frame on row 1.
int top(Sys& s) { return s.st.calc.CALCY - 5; }

const KeyFace* face_of(char key) {
    for (const KeyFace& f : FACES)
        if (f.key == key) return &f;
    return nullptr;
}

void draw_face(Sys& s, const KeyFace& f) {
    const std::string label = T(f.label);
    VPRINTA(s.pc, label, top(s) + f.dy, left(s) + f.dx, NUMBERS);
    // The half block goes in the cell right after the label, so the length must be that of the
    // converted text: the backspace label is 4 cells there but 8 bytes in UTF-8.
    VPRINTA(s.pc, T("▌"), top(s) + f.dy, left(s) + f.dx + static_cast<int>(label.size()), KEYSHADE);
}

// A number line: the cursor shown at its start, the number in black on white. A
// number too wide for the field is cut at the field's end so it never runs over
// the frame or the screen under the window.
void print_line(Sys& s, int row, int col, const std::string& text, int fg, int bg, size_t width) {
    Screen& scr = s.pc.screen;
    scr.locate(row, col);
    scr.cursor_visible(true);
    scr.color(fg, bg);
    scr.print(LEFT(text, static_cast<long>(width)), false);
    s.pc.changed();
}

}  // namespace

void draw(Sys& s) {
    const int x = left(s), t = top(s);
    // Eighteen rows by 28 columns: the 26 inner cells of the strings below plus the two sides. The
    // 76 is BODY in decimal.
    WINSAVE(s.pc, s.store, Rect{t, x, t + 17, x + 27}, 76, Frame::DOUBLE, 1);
    const std::string top_line = T("╔") + STRING(26, 205) + T("╗");
    const std::string body = T("║") + SPACE(26) + T("║");
    const std::string rule = T("╠") + STRING(26, 205) + T("╣");
    VPRINTA(s.pc, top_line, t, x, BODY);
    for (int r = t + 1; r <= t + 6; ++r) VPRINTA(s.pc, body, r, x, BODY);
    // The rules go over body rows already drawn, so they must come after the loop.
    VPRINTA(s.pc, rule, t + 4, x, BODY);
    VPRINTA(s.pc, rule, t + 7, x, BODY);
    VPRINTA(s.pc, T(CREDIT), t + 5, x + 3, BODY);
    VPRINTA(s.pc, SPACE(26), t + 6, x + 1, NUMBERS);
    for (const KeyFace& f : FACES)
        if (f.key != 'I' || s.st.calc.request) draw_face(s, f);
    Screen& scr = s.pc.screen;
    scr.locate(t + 6, x + 25);
    scr.cursor_visible(true);
    scr.cursor_shape(2, 4);
    s.pc.changed();
}

void cursor_home(Sys& s) {
    // The entry field is 22 cells from column left + 4, so left + 25 is its last cell.
    s.pc.screen.locate(top(s) + 6, left(s) + 25);
    s.pc.screen.cursor_visible(true);
}

void show_entry(Sys& s) {
    print_line(s, top(s) + 6, left(s) + 4, format(entry_value(s.st.calc.ENTRY)), 0, 7, 22);
}

void show_accum(Sys& s) {
    print_line(s, top(s) + 3, left(s) + 4, format(s.st.calc.ACCUM), 0, 7, 22);
}

void show_memory(Sys& s) {
    const double m = s.st.calc.MEMREG;
    // A register at zero goes back into the window's colours: no white strip.
    const bool lit = m != 0;
    // "M " and the 22 characters of a formatted number make 24, which from left + 2 also ends at
    // left + 25.
    print_line(s, top(s) + 1, left(s) + 2, "M " + format(m), lit ? 0 : 12, lit ? 7 : 12, 24);
}

void redraw_digits(Sys& s) {
    for (const KeyFace& f : FACES)
        if (f.key >= '0' && f.key <= '9') draw_face(s, f);
}

void flash(Sys& s, char key) {
    // A key without a face is passed over in silence.
    const KeyFace* f = face_of(key);
    if (!f) return;
    // The column passed is one left of the label, as in flash_at: for the 7, drawn at left + 2, it
    // is left + 1.
    float col = static_cast<float>(left(s) + f->dx - 1);
    float row = static_cast<float>(top(s) + f->dy);
    float count = static_cast<float>(f->count);
    FLASHFLD(s, col, row, count);
}

void flash_at(Sys& s, int row, int col) {
    float c = static_cast<float>(col - 1), r = static_cast<float>(row), n = 1;
    FLASHFLD(s, c, r, n);
}

void message(Sys& s, const char* line1, const char* line2) {
    MSGBOX(s, T(line1), T(line2));
}

// The parameters top and left hide the helper functions of the same names, so here they are screen
// positions, not the window's corner.
void popup_open(Sys& s, char key, int top, int left, int bottom, int right) {
    flash(s, key);
    WINSAVE(s.pc, s.store, Rect{top, left, bottom, right}, POPUP, Frame::DOUBLE, 1);
    s.pc.screen.color(0, 7);
    s.pc.screen.cursor_visible(false);
}

void popup_close(Sys& s) {
    s.pc.screen.color(7, 0);
    KBFLUSH(s.pc);
    // No position is passed: the restore relies on the pop-up being the last window saved.
    WINREST(s.pc, s.store);
}

}  // namespace calc
