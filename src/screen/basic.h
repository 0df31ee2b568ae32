#pragma once
// The text and number conversions the program uses everywhere, with the rules of
// its language: numbers shown with a blank in place of a plus sign, texts read as
// the decimal number at their start, halves rounded to the even neighbour.
#include <string>
#include <string_view>

// Round half to even (CINT); raises error 6 outside -32768..32767.
int CINT(double v);
// Rounded like CINT but without the 16-bit range check.
long ROUND(double v);
// STR$ of a single-precision number: " 7", "-2.5", " .5", " 1E+07".
std::string STR(float v);
// STR$ of a double-precision number (up to 16 significant digits).
std::string STRD(double v);
// VAL: the decimal number at the start of the text (leading blanks skipped); 0 when none.
double VAL(std::string_view s);

std::string UCASE(std::string s);            // a-z only
std::string LTRIM(std::string_view s);
std::string RTRIM(std::string_view s);
std::string LEFT(std::string_view s, long n);
std::string RIGHT(std::string_view s, long n);
std::string MID(std::string_view s, long start, long n = -1);   // start is 1-based
long INSTR(std::string_view s, std::string_view find, long start = 1);  // 1-based, 0 = none
std::string SPACE(long n);
std::string STRING(long n, unsigned char ch);
std::string CHR(int code);
int ASC(std::string_view s);                  // error 5 on an empty text
