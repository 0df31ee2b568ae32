#pragma once
// The two listings behind "LISTADOS".
struct Sys;

// Every record in a scrolling frame, pausing ticks after each one.
[[noreturn]] void SCREENLIST(Sys& s, int ticks);
// Every record as one line of a table on the printer.
[[noreturn]] void PRINTLIST(Sys& s);
