#pragma once
// Every signal that would end the program ends it with the terminal given back,
// then by that same signal, as the shell expects (main has turned core files
// off: the password is in memory). Signals that can wait (SIGINT, SIGTERM, SIGHUP,
// SIGQUIT, SIGUSR1, SIGALRM, ...) are only noted: the handler wakes the face
// through a self-pipe and the face ends the program at its next call. Faults that
// cannot wait (SIGSEGV, SIGABRT, ...) give the terminal back at once with what is
// safe in a handler. A continue after a stop and size changes wake the face too.
#include <string>

namespace tface::signals {

// Before curses starts, so that curses leaves these signals to us; also keeps
// the shell's terminal modes for a sudden end.
void install();
// After curses starts: its own size-change handler keeps working and wakes us too.
void chain_resize();
// Once curses has set the terminal up: the bytes that give it back (colours,
// cursor, keypad, alternate screen), written by a fault that cannot wait.
void prepare_reset(const std::string& bytes);
// The read end of the self-pipe, for poll(2).
int wake_fd();
// An ending signal or a continue has been caught (no system call: cheap enough
// for every screen write).
bool pending();
// Empties the self-pipe; returns the ending signal caught so far, 0 when none.
int take();
// True once after each continue (SIGCONT): the shell may have had the terminal.
bool take_continued();
// Once curses has set the terminal up: its modes, to tell later whether someone
// else (the shell, while the program was stopped) has changed them.
void keep_program_modes();
bool modes_changed();
// Puts the shell's terminal modes back at once (safe in a signal handler).
void restore_modes();
// Ends the program by this signal, as its default action would.
[[noreturn]] void die(int sig);

}  // namespace tface::signals
