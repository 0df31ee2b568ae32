#pragma once
// The face for people: the emulated PC shown in a terminal through ncursesw.
// Waiting sleeps in poll(2) on the terminal and the signal self-pipe; the screen
// is brought up to date when the program waits, and about 60 times a second at
// most during long output. The terminal is given back on every way out.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/face.h"
#include "platform/terminal/bell.h"
#include "platform/terminal/curses_keys.h"
#include "platform/terminal/geometry.h"
#include "platform/terminal/keys.h"
#include "platform/terminal/look.h"
#include "platform/terminal/presenter.h"

class PrinterSink;
class Screen;

class TerminalFace : public Face {
public:
    TerminalFace();
    ~TerminalFace() override;
    TerminalFace(const TerminalFace&) = delete;
    TerminalFace& operator=(const TerminalFace&) = delete;

    // The program has ended: gives the terminal back, leaves the rows asked for
    // with leave_rows() above the prompt, and finishes the printer.
    void finish(const Screen& last);
    // ZORANTE_MOUSE=1 was set: the terminal's mouse reports reach the mouse driver.
    bool mouse_enabled() const { return mouse_; }

    int64_t now_ms() override;
    WallTime wall() override;
    void wait(Machine& pc, int64_t deadline_ms) override;
    void sleep(Machine& pc, int64_t ms) override;
    void poll(Machine& pc) override;
    void tone(int hz, double ms) override;
    void print_line(std::string_view cp437) override;
    bool colour() override { return presenter_->palette() != tface::Palette::MONO; }
    void screen_changed(Machine& pc) override;
    void leave_rows(int n) override { leave_rows_ = n; }

private:
    void present(Machine& pc);
    // Sleeps until input, a signal or the deadline (< 0: none). True on input.
    bool sleep_until(Machine& pc, int64_t deadline_ms);
    // Everything typed so far into the keyboard buffer; true when anything came.
    bool read_input(Machine& pc);
    // One mouse report into the driver (not when drop); true when it reached it.
    bool mouse_event(Machine& pc, bool drop);
    // Ends the program at once if a signal asked for it (or the terminal was cut
    // off); after a stop, takes the terminal back.
    void check_signal();
    // A terminal smaller than 80x25 at start is asked to grow, where it takes
    // xterm's window operations; waits a moment for the new size.
    void grow_window();
    // The terminal's Alt mode given back, and the size the window had before it
    // grew, given back if it still has the size it was asked for (a user who
    // resized it since keeps theirs).
    void give_back();
    void give_size_back();
    // The terminal can take more keys into the backlog (else they wait in the
    // terminal until the program has taken some).
    bool backlog_room(size_t batch) const;
    void resume();

    std::unique_ptr<tface::Presenter> presenter_;
    std::unique_ptr<PrinterSink> printer_;
    tface::CursesKeys keys_;
    // Keys read from the terminal that did not fit into the 15-key buffer yet. When
    // it is full the terminal is not read until the program has taken keys, so a
    // paste of any length arrives whole and memory stays bounded.
    std::deque<tface::Delivery> backlog_;
    static constexpr size_t kBacklog = 1024;
    std::optional<tface::Size> size_before_;  // set when the window was grown
    tface::Size size_asked_;
    tface::TuneBell bell_;
    bool mouse_ = false;
    bool meta_taken_ = false;   // the terminal's Alt mode was set and is to be given back
    bool ended_ = false;
    int leave_rows_ = 0;
    uint64_t presented_version_ = ~uint64_t{0};
    int64_t dirty_since_ = -1;   // coarse ms of the first change not yet shown
};
