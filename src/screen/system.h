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
// DOS's search: 0 a file found, else its error (-1 an empty pattern).
int16_t FFIRST(Machine& pc, const std::string& pattern, int attributes);
int16_t FNEXT(Machine& pc);
// The name found into the start of buffer; its length, -1 when buffer holds less than 12.
int16_t FNAME(Machine& pc, std::string& buffer);
void ERRCLICK(Machine& pc);
void WARNTUNE(Machine& pc);
