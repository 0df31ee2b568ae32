#include "platform/machine.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

Machine::Machine(Face& f, std::string dir, std::string data, os::Calls calls)
    : face(f), files(std::move(dir), calls), data_folder(std::move(data)) {}

std::optional<std::string> Machine::read_data(const std::string& name) const {
    if (data_folder.empty()) return std::nullopt;
    std::ifstream in(data_folder + "/" + name, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Machine::inkey() {
    if (!kbd.pending()) face.poll(*this);
    return kbd.read();
}

std::string Machine::getkey() {
    waitkey();
    return kbd.read();
}

// A wait can also end on mouse input, so the loop goes on until a key is really there.
void Machine::waitkey() {
    while (!kbd.pending()) face.wait(*this, -1);
}

void Machine::idle(int64_t deadline_ms) {
    if (kbd.pending()) return;
    // An unread release ends one idle; a program that never reads the mouse
    // must still be able to wait.
    if (mouse.release_waiting() && mouse.release_serial() != release_seen_) {
        // Remembering the serial lets each release end one idle, while a later release has a new
        // serial and ends another.
        release_seen_ = mouse.release_serial();
        return;
    }
    face.wait(*this, deadline_ms);
}

void Machine::idle_second() {
    const WallTime w = wall();
    // At 250 ms past the second this waits 750 ms; exactly on the second it waits a full 1000,
    // never zero.
    idle(now_ms() + (1000 - w.millis));
}

void Machine::sleep_ms(double ms) {
    // Written this way round so that NaN is turned away too.
    if (!(ms > 0)) return;
    face.sleep(*this, static_cast<int64_t>(std::ceil(ms)));
}

void Machine::sound(int hz, double ms) {
    face.tone(hz, ms);
    sleep_ms(ms);
}

double Machine::timer() {
    const WallTime w = wall();
    return w.hour * 3600.0 + w.minute * 60.0 + w.second + w.millis / 1000.0;
}

// Part ticks are dropped: noon is 43200 s, or 786520.8 ticks, and gives 786520.
long Machine::ticks() { return static_cast<long>(std::floor(timer() * TICK_HZ)); }

std::string Machine::time_str() {
    const WallTime w = wall();
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", w.hour, w.minute, w.second);
    return buf;
}

std::string Machine::date_str() {
    const WallTime w = wall();
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", w.month, w.day, w.year);
    return buf;
}

int Machine::weekday() { return wall().weekday + 1; }
