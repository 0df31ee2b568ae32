#pragma once
// Rows 1-4: the title bar with TITLE and the credit line. Drawing it also sets the
// lock keys the program's screens are typed at: Caps Lock and Num Lock on, Insert
// and Scroll Lock off (the whole screen scrolls again, the standard colour is set).
struct Sys;
void SCRHEADER(Sys& s);
