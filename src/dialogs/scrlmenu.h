#pragma once
// The scrolling list, and PICKLIST, the form in which the system calls it.
#include <cstdint>
#include <string>

#include "state/sys.h"

void SCRLMENU(Sys& s, std::string& title, int16_t& top, int16_t& left, int16_t& visible,
              int16_t& count, Lines& entries, int16_t& frameFg, int16_t& frameBg, int16_t& selFg,
              int16_t& selBg, int16_t& barFg, int16_t& barBg, int16_t& titleFg, int16_t& shadow,
              int16_t& mousePresent, int16_t& beep, int16_t& result);
// Pads entries 1..count in place to the longest (cut to the 74 columns the window
// has on the screen); the chosen entry (0 = Esc) goes to DLGRESULT.
void PICKLIST(Sys& s, float& count, Lines& entries, std::string& title);
