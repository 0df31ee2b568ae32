#pragma once
// The shell: start-up, main menu, error handler, closing sequence, the hot-key
// router, and the trampoline that runs the program.
#include "state/entries.h"

struct Sys;

// Runs the program until it ends; returns the exit status.
int RUN(Sys& s);
// Start-up: command tail, switches, backdrop, main menu.
void STARTUP(Sys& s);
// Shows the error number, closes three windows and resets the state.
void ERRHANDLER(Sys& s, int code);
// "FINALIZA": rows wiped in random order, the farewell header, the end.
void FINALIZA(Sys& s);
// Installs the hot-key router (state/hotkey.h) into the program; RUN does it first.
void INSTALLHOTKEYS(Sys& s);
