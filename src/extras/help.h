#pragma once
// Shows the help of a topic from VELMIR.HLP and gives the screen back. It fills
// NITEMS and LINES with the topic's lines: opened by the hot-key router
// (state/hotkey.h), the caller gets its own back.
#include <string>
struct Sys;
void SHOWHELP(Sys& s, const std::string& key);
