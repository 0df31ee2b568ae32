#include "extras/saver.h"

#include <cstdint>
#include <string>

#include "extras/saver_font.h"
#include "platform/cp437.h"
#include "state/sys.h"
#include "state/transfer.h"

namespace {
// The tick of a second: G of the lowest octave (middle C opens octave 3) as a
// sixty-fourth note at 120 quarters a minute.
constexpr int TICK_SOUND_HZ = 49;
constexpr double TICK_SOUND_MS = 60000.0 / 120 / 16;

const std::string TITLELINE = " SISTEMA DE PROTECCION DE PANTALLA";
const std::string PROMPTLINE = " PRESIONE UNA TECLA PARA CONTINUAR";

// A number in [0, 1) from the saver's own generator (splitmix64).
double rnd(Sys& s) {
    uint64_t& x = s.st.saver.seed;
    if (x == 0) x = static_cast<uint64_t>(s.pc.now_ms()) * 1000003u + s.pc.timer() * 1000 + 1;
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * 0x1.0p-53;
}

// At a colon: the tick of a new second, and every ten seconds a new place (and on a
// colour display a new colour). True when the clock moved.
bool tick(Sys& s, const std::string& now) {
    SaverWork& w = s.st.saver;
    const int units = now[7] - '0';
    if (units != w.LASTSECOND + 1) return false;
    s.pc.sound(TICK_SOUND_HZ, TICK_SOUND_MS);
    w.LASTSECOND = units;
    bool moved = false;
    if (units == 0) {
        Screen& scr = s.pc.screen;
        scr.cls();
        w.SAVERROW = static_cast<int>(rnd(s) * 16);
        w.SAVERCOL = static_cast<int>(rnd(s) * 20);
        if (s.st.COLORFLAG != 0) {
            const int fg = static_cast<int>(rnd(s) * 15) + 1;
            scr.set_color_attr(static_cast<uint8_t>((scr.color_attr() & 0x70) | fg));
        }
        moved = true;
    }
    if (units == 9) w.LASTSECOND = -1;
    return moved;
}

void draw(Sys& s, int p, int glyph) {
    SaverWork& w = s.st.saver;
    Screen& scr = s.pc.screen;
    if (w.SAVERROW == 0) w.SAVERROW = 10;
    if (w.SAVERCOL == 0) w.SAVERCOL = 3;
    for (int r = 1; r <= 5; ++r) {
        scr.locate(w.SAVERROW + r, w.SAVERCOL + 6 * p);
        scr.print(GLYPHROW(glyph, r), false);
    }
    scr.locate(w.SAVERROW + 6, w.SAVERCOL + 14);
    scr.print(TITLELINE, false);
    scr.locate(w.SAVERROW + 7, w.SAVERCOL + 14);
    scr.print(PROMPTLINE, false);
}
}  // namespace

void BIGNUM(Sys& s, const std::string& shown) {
    Screen& scr = s.pc.screen;
    if (shown.empty()) {
        scr.cls();
        scr.print("FALTA PASAR EL VALOR DE NUM$ A SER REPRESENTADO EN MODULO BIGNUM");
        ENDPROGRAM();
    }
    scr.cls();
    for (;;) {
        const std::string key = s.pc.inkey();
        bool moved = false;
        for (int p = 1; p <= 8; ++p) {
            const std::string now = s.pc.time_str();
            const char ch = now[p - 1];
            if (ch == ':' && tick(s, now)) moved = true;
            draw(s, p, GLYPHNO(ch));
        }
        if (!key.empty()) break;
        // A move cleared the digits drawn before it: draw the whole clock again now.
        if (!moved) s.pc.idle_second();
    }
    scr.color(7, 0);
}
