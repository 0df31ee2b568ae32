#pragma once
// The face for tests: a script of keys, clicks and pauses, a clock that only the
// script moves, and records of every tone and printed line. When the program waits
// for input and the script has nothing left, wait() throws ScriptDone, which no
// code of the program catches: that is how a scenario ends.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/face.h"

struct ScriptDone {};

class FakeFace : public Face {
public:
    FakeFace();

    // --- the script (played in order while the program waits for input) ---
    // Keys exactly as the BIOS gives them ("A", "\r", key::F1 ...).
    FakeFace& key(const std::string& k);
    // Each character typed at the keyboard, through the Caps Lock rule. UTF-8.
    FakeFace& type(const std::string& utf8);
    // A left (0) or right (1) click at a text cell: press and release.
    FakeFace& click(int row, int col, int button = 0);
    // Time passes before the next item.
    FakeFace& pause(int64_t ms);

    // --- the clock ---
    void set_wall(int year, int month, int day, int hour, int minute, int second);
    void advance(int64_t ms);

    // --- what the program did ---
    struct Tone {
        int hz;
        double ms;
    };
    std::vector<Tone> tones;
    std::vector<std::string> printed;   // printer lines, CP437
    int printer_error = 0;              // when non-zero, print_line raises it
    bool colour_display = true;
    int waits = 0;                      // how often the program waited for input
    std::function<void()> on_wait;      // called each time the program waits, first
    bool script_empty() const { return script_.empty(); }

    // Face
    int64_t now_ms() override { return mono_; }
    WallTime wall() override;
    void wait(Machine& pc, int64_t deadline_ms) override;
    void sleep(Machine& pc, int64_t ms) override;
    void poll(Machine& /*pc*/) override {}
    void tone(int hz, double ms) override { tones.push_back({hz, ms}); }
    void print_line(std::string_view cp437) override;
    bool colour() override { return colour_display; }

private:
    struct Item {
        enum Kind { KEY, TYPE, CLICK, PAUSE } kind;
        std::string text;
        int row = 0, col = 0, button = 0;
        int64_t ms = 0;
    };
    std::deque<Item> script_;
    int64_t mono_ = 0;
    int64_t wall_base_ms_ = 0;   // wall clock at mono_ == 0, ms since the epoch (local)
};
