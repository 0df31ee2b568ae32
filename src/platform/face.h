#pragma once
// What differs between the terminal and the test fake: time, waiting for input,
// sound, the printer and showing the screen. Everything else of the stand-in PC
// is the same on both faces and lives in Machine.
#include <cstdint>
#include <string_view>

class Machine;

struct WallTime {
    int year = 2026, month = 1, day = 1;     // local calendar date
    int hour = 0, minute = 0, second = 0;    // local time of day
    int millis = 0;
    int weekday = 4;                         // 0 = Sunday .. 6 = Saturday
};

class Face {
public:
    virtual ~Face() = default;

    // Monotonic milliseconds, for waits and deadlines.
    virtual int64_t now_ms() = 0;
    // Local date and time of day.
    virtual WallTime wall() = 0;

    // The program waits: bring the display up to date, then sleep until input
    // arrives (keys into pc.kbd, mouse reports into pc.mouse) or the monotonic
    // deadline passes. deadline_ms < 0 means no deadline. Returns early on input.
    virtual void wait(Machine& pc, int64_t deadline_ms) = 0;

    // Time passes without the program asking for input (tick waits, tones,
    // pauses). The terminal keeps what is typed meanwhile; the fake moves its clock
    // and hands out no scripted keys.
    virtual void sleep(Machine& pc, int64_t ms) = 0;

    // Any input waiting, without sleeping (the terminal reads what was typed).
    virtual void poll(Machine& pc) = 0;

    // A tone has started; the machine sleeps for its length afterwards.
    virtual void tone(int hz, double ms) = 0;

    // One printer line (CP437, without its CR LF). Raises BasicError 24/25/27.
    virtual void print_line(std::string_view cp437) = 0;

    // Colour display (true) or monochrome (false).
    virtual bool colour() = 0;

    // The screen memory changed; a face may present it now if it has been long
    // enough (long output without waits is shown at most about 60 times a second).
    virtual void screen_changed(Machine& /*pc*/) {}

    // The program is about to end and leaves rows 1..n of the screen for the shell
    // (the farewell header): the face keeps them visible above the next prompt.
    virtual void leave_rows(int /*n*/) {}
};
