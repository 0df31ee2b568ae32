#pragma once
// SIGINT, SIGTERM and SIGHUP end the program with the terminal given back; the
// handler only notes the signal and wakes the face through a self-pipe, and the
// face ends the program at its next call. Window size changes wake it the same way.
namespace tface::signals {

// Before curses starts, so that curses leaves these signals to us.
void install();
// After curses starts: its own size-change handler keeps working and wakes us too.
void chain_resize();
// The read end of the self-pipe, for poll(2).
int wake_fd();
// An ending signal has been caught (no system call: cheap enough for every
// screen write).
bool pending();
// Empties the self-pipe; returns the ending signal caught so far, 0 when none.
int take();

}  // namespace tface::signals
