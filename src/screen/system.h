#pragma once
// Keyboard, clock, date and file helpers, and the two sounds of the dialogs.
#include <cstdint>
#include <string>

struct Sys;

void KBFLUSH(Sys& s);
void SETSHIFT(Sys& s, int insert, int caps, int num, int scroll);
void TICKWAIT(Sys& s, int n);
void WEEKDAY(Sys& s, int16_t& day);                  // 1 = Sunday .. 7 = Saturday
void FEXIST(Sys& s, const std::string& name, int16_t& result);   // -1 exists, 0 not
void FFIRST(Sys& s, const std::string& pattern, int attributes, int16_t& result);
void FNEXT(Sys& s, int16_t& result);
void FNAME(Sys& s, std::string& buffer, int16_t& count);
void ERRCLICK(Sys& s);
void WARNTUNE(Sys& s);
