#pragma once
// The message box.
#include <cstdint>
#include <string>

struct Sys;

void OKBOX(Sys& s, int16_t& top, int16_t& left, int16_t& frame, int16_t& background,
           int16_t& text, std::string& line1, std::string& line2, int16_t& shadow,
           int16_t& mouse, int16_t& beep);
// OKBOX in the middle of the screen with MSGLINE1 and MSGLINE2; empties MSGLINE2.
void MSGBOX(Sys& s);
