#pragma once
// Keyboard, clock, date and file helpers, and the two sounds of the dialogs.
#include <cstdint>
#include <string>

class Machine;

void KBFLUSH(Machine& pc);
void SETSHIFT(Machine& pc, int insert, int caps, int num, int scroll);
void TICKWAIT(Machine& pc, int n);
int16_t WEEKDAY(Machine& pc);                  // 1 = Sunday .. 7 = Saturday
int16_t FEXIST(Machine& pc, const std::string& name);   // -1 exists, 0 not
void FFIRST(Machine& pc, const std::string& pattern, int attributes, int16_t& result);
void FNEXT(Machine& pc, int16_t& result);
void FNAME(Machine& pc, std::string& buffer, int16_t& count);
void ERRCLICK(Machine& pc);
void WARNTUNE(Machine& pc);
