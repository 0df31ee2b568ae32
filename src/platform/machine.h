#pragma once
// The stand-in PC: screen memory, keyboard buffer, mouse driver and DOS files, with
// the services of its clock and speaker. It runs on one Face (terminal or fake).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dosfiles.h"
#include "platform/face.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/screen.h"

class Machine {
public:
    // The clock's tick: 1,193,182 Hz / 65,536.
    static constexpr double TICK_HZ = 18.2065;

    // dir: the current folder, the one the program's files live in; data: the
    // folder of the files that come with the program (its help text), "" for none;
    // calls: the system calls of its files, a test's layer over them or the real ones.
    explicit Machine(Face& face, std::string dir = ".", std::string data = "", os::Calls calls = {});

    Face& face;
    Screen screen;
    Keyboard kbd;
    MouseDriver mouse;
    DosFiles files;
    std::string data_folder;

    // A file that comes with the program, whole; nullopt when there is no data
    // folder or the file cannot be read there.
    std::optional<std::string> read_data(const std::string& name) const;

    // INKEY$: the next key or "" at once; never waits.
    std::string inkey();
    // Waits for a key and takes it.
    std::string getkey();
    // Waits, without taking it, until a key is in the buffer.
    void waitkey();
    // The program has nothing to do until input or the deadline (monotonic ms;
    // < 0 = none). Returns at once when input is already waiting.
    void idle(int64_t deadline_ms = -1);
    // Nothing to do until input or the next turn of the clock's second.
    void idle_second();
    // Time passes (tick waits, tones, pauses); typed keys are kept.
    void sleep_ms(double ms);
    // A tone of hz for ms milliseconds; returns when it has sounded.
    void sound(int hz, double ms);

    int64_t now_ms() { return face.now_ms(); }
    WallTime wall() { return face.wall(); }
    double timer();             // TIMER: seconds since midnight
    long ticks();               // the TICK_HZ count since midnight
    std::string time_str();     // TIME$ "hh:mm:ss"
    std::string date_str();     // DATE$ "mm-dd-yyyy"
    int weekday();              // 1 = Sunday .. 7 = Saturday

    // LPRINT: one printer line.
    void lprint(std::string_view line) { face.print_line(line); }
    bool colour() { return face.colour(); }
    // Screen writes call this so long output is shown while it happens.
    void changed() { face.screen_changed(*this); }

private:
    uint32_t release_seen_ = 0;  // the last mouse release that ended an idle
};
