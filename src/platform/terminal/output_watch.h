#pragma once
// Writes to the terminal never hang the program. The terminal's output gets a file
// description of its own, so that a non-blocking mode set by another program on
// the shared one cannot make curses retry at full speed; a write that the terminal
// does not take within kStallMs cuts the terminal off: from then on every write
// to it fails at once, curses returns, and the face ends the program as a hang-up
// does.
namespace tface::output_watch {

constexpr int kStallMs = 10000;
constexpr int kHurryMs = 1000;   // what is left to a write when an ending signal comes

// Before the terminal is first written.
void install();
// The terminal's output is on a description of its own.
bool owned();
// The timer's signal, and what it calls (from its handler).
int signal_number();
void on_timer();
// From an ending signal's handler: a write under way has kHurryMs left.
void hurry();
// The terminal has been cut off.
bool cut();

// While one lives, writes to the terminal are watched.
class Guard {
public:
    Guard();
    ~Guard();
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
};

}  // namespace tface::output_watch
