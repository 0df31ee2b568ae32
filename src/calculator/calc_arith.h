#pragma once
// The calculator's number rules, free of the screen: the entry, the adding-machine
// operators, the range, the display format and where the pop-ups open.
#include <string>

#include "state/calc_work.h"

namespace calc {

constexpr int ENTRY_MAX = 12;                  // characters of the entry, "-" and "." included
constexpr double LIMIT = 999999999999.0;        // the accumulator's range is +-LIMIT

// "###,###,###,###,###.##": 22 characters, or "%" and the whole number when it
// needs more than the 15 integer positions.
std::string format(double v);

// The number the entry spells ("" and "-" are 0, "12." is 12).
double entry_value(const std::string& entry);

// Entry rules; each returns true when the entry changed.
bool add_digit(CalcWork& c, char digit);
bool add_point(CalcWork& c);
bool change_sign(CalcWork& c);
bool backspace(CalcWork& c);
void clear_entry(CalcWork& c);
void clear_all(CalcWork& c);

// Operators on the accumulator. Each leaves the entry alone; the caller empties it.
void add(CalcWork& c);
void subtract(CalcWork& c);
// False when the product is too large to be shown before the range check.
bool multiply(CalcWork& c);
// False (nothing changed) unless the accumulator is non-zero and the entry positive.
bool divide(CalcWork& c);

bool out_of_range(double accum);

// Left columns of the function and the memory pop-up for a window at column x.
int function_popup_left(int x);
int memory_popup_left(int x);

// Natural logarithm of the accumulator; false (nothing changed) when it has none.
bool logarithm(CalcWork& c);

enum class MemResult { done, divide_by_zero, overflow };
// The operand is the entry's value when it is not zero, else the accumulator.
// op is '+', '-', '*', '/' or 'C'. The register is left as it was unless done.
MemResult memory_apply(CalcWork& c, char op);

}  // namespace calc
