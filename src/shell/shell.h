#pragma once
// The shell: start-up, main menu, menu routine, error handler, closing sequence,
// and the trampoline that runs the program.
#include <string>
#include <vector>

struct Sys;

// Runs the program until it ends; returns the exit status.
int RUN(Sys& s);
// Start-up: command tail, switches, backdrop, main menu.
void STARTUP(Sys& s);
// The main menu; never returns.
void MAINMENU(Sys& s);
// Draws and runs a menu over the first NITEMS texts of the table; CHOICE out.
void MENU(Sys& s, const std::vector<std::string>& table);
// Shows the error number, closes three windows and resets the state.
void ERRHANDLER(Sys& s, int code);
// "FINALIZA": rows wiped in random order, the farewell header, the end.
void FINALIZA(Sys& s);
