/*
 * Thin helpers that pass keyboard, clock, file search and sound requests to the Machine and turn
 * the answers into the 16-bit results the program expects. File names are cut at their NUL before
 * the file layer sees them. FFIRST starts a search, FNEXT continues it and FNAME fetches the name
 * found.
 */
#include "screen/system.h"

#include "platform/dosname.h"
#include "platform/machine.h"

namespace {

constexpr double TICK_MS = 1000.0 / Machine::TICK_HZ;

}  // namespace

void KBFLUSH(Machine& pc) {
    // Polled first, so that keys the face delivers now are flushed as well.
    pc.face.poll(pc);
    pc.kbd.flush();
}

void SETSHIFT(Machine& pc, int insert, int caps, int num, int scroll) {
    // The low four bits are kept; the high four start cleared, so a zero argument leaves its state
    // off.
    uint8_t f = pc.kbd.flags() & 0x0F;
    if (insert) f |= Keyboard::INSERT;
    if (caps) f |= Keyboard::CAPS;
    if (num) f |= Keyboard::NUM;
    if (scroll) f |= Keyboard::SCROLL;
    pc.kbd.set_flags(f);
}

void TICKWAIT(Machine& pc, int n) {
    if (n <= 0) return;
    pc.sleep_ms(n * TICK_MS);
}

int16_t WEEKDAY(Machine& pc) { return static_cast<int16_t>(pc.weekday()); }

int16_t FEXIST(Machine& pc, const std::string& name) {
    // The callers end names and patterns with a NUL, as DOS wants them.
    const std::string n = dosname::until_nul(name);
    return (!n.empty() && pc.files.exists(n)) ? -1 : 0;
}

int16_t FFIRST(Machine& pc, const std::string& pattern, int attributes) {
    const std::string p = dosname::until_nul(pattern);
    if (p.empty()) return -1;
    return static_cast<int16_t>(pc.files.find_first(p, attributes));
}

int16_t FNEXT(Machine& pc) { return static_cast<int16_t>(pc.files.find_next()); }

int16_t FNAME(Machine& pc, std::string& buffer) {
    if (buffer.size() < 12) return -1;
    const std::string name = pc.files.found_name();
    const size_t n = name.size() < 12 ? name.size() : 12;
    // Only the first n bytes change and the buffer keeps its length: "A.TXT" overwrites five, and
    // the rest stays as it was.
    buffer.replace(0, n, name.substr(0, n));
    return static_cast<int16_t>(n);
}

void ERRCLICK(Machine& pc) {
    pc.sound(700, 0.2 * TICK_MS);
    pc.sound(880, 0.3 * TICK_MS);
}

void WARNTUNE(Machine& pc) {
    // A, B, C, A of octave 4, sixty-fourth notes at 120 quarters a minute.
    constexpr double NOTE_MS = 60000.0 / 120 / 16;
    // A quarter lasts 500 ms, so each note takes 31.25 ms.
    for (int hz : {1760, 1976, 1047, 1760}) pc.sound(hz, NOTE_MS);
}
