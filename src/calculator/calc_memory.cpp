/*
 * Runs the memory pop-up: draws its faces from a table, polls until one of their keys or Esc
 * arrives, lets memory_apply change the register and reports a refusal in a message box.
 */
#include "calculator/calc_memory.h"

#include "calculator/calc_arith.h"
#include "calculator/calc_window.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "screen/video.h"
#include "state/sys.h"

namespace calc {

namespace {

// One operation: the key handed on to memory_apply, its label, and its row counted from the
// window's top.
struct MemFace {
    char key;
    const char* label;
    int dy;
};
constexpr MemFace FACES[] = {
    {'+', " + ", 7}, {'-', " - ", 9}, {'*', " * ", 11}, {'/', " / ", 13}, {'C', " C ", 15},
};

}  // namespace

void memory_key(Sys& s) {
    CalcWork& c = s.st.calc;
    const int t = c.CALCY - 5, q = memory_popup_left(c.CALCX);
    popup_open(s, 'M', t + 6, q, t + 16, q + 6);
    for (const MemFace& f : FACES) VPRINTA(s.pc, T(f.label), t + f.dy, q + 2, NUMBERS);
    for (;;) {
        const std::string k = s.pc.inkey();
        if (k.empty()) { s.pc.idle(); continue; }
        if (k == key::ESC) break;
        const MemFace* hit = nullptr;
        for (const MemFace& f : FACES)
            if (k.size() == 1 && k[0] == f.key) hit = &f;
        // A key outside the table is ignored and the pop-up stays open.
        if (!hit) continue;
        flash_at(s, t + hit->dy, q + 2);
        switch (memory_apply(c, hit->key)) {
            case MemResult::done: break;
            case MemResult::divide_by_zero:
                message(s, "ERROR : NO SE PUEDE DIVIDIR LA MEMORIA", "POR CERO");
                break;
            case MemResult::overflow:
                message(s, "ERROR: OVERFLOW", "NUMERO FUERA DEL RANGO PERMITIDO");
                break;
        }
        // The breaks above leave only the switch; this one leaves the loop, so one operation
        // closes the pop-up, even a refused one.
        break;
    }
    show_memory(s);
    popup_close(s);
}

}  // namespace calc
