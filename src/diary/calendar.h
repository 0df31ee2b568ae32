#pragma once
// The month calendar: the month table, the Gregorian rules and the drawing of one
// month into the diary window.
#include <string>

#include "platform/attr.h"

struct Sys;

// The diary window's colours, 15 on 1.
constexpr int DIARY_NORMAL = Attr::of(15, 1).byte;

// Month name of 9 characters ("OCTUBRE " has 8), 1 = January.
std::string MONTHNAME(int month);
bool LEAPYEAR(int year);
// Days of the month in that year (February 29 in a leap year).
int MONTHDAYS(int month, int year);
// Weekday of the first of the month, 0 = Sunday .. 6 = Saturday.
int FIRSTWEEKDAY(int month, int year);
// Draws SHOWMONTH/SHOWYEAR with SELDAY highlighted into the open diary window.
void DRAWMONTH(Sys& s);
