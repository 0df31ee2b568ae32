#pragma once
// Rows 1-4: the title bar with a title and the credit line. Drawing it also sets the
// lock keys the program's screens are typed at: Caps Lock and Num Lock on, Insert
// and Scroll Lock off (the whole screen scrolls again, the standard colour is set).
// The title is kept in HEADERTITLE, for the header to be drawn again after the diary.
#include <string>

struct Sys;
void SCRHEADER(Sys& s, const std::string& title);
