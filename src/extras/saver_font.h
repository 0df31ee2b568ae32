#pragma once
// The five-row font of the screen saver's digits.
#include <string>

// Glyph number of a character: 1..9 the digits, 10 the zero, 11 ":", 12 "-",
// 13 "."; anything else reads as the number 0 and is the zero.
int GLYPHNO(char ch);
// Row r (1..5) of glyph g: 6 characters (3 for g = 13, at the end of the row).
std::string GLYPHROW(int g, int r);
