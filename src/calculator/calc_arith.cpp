/*
 * Does the calculator's number work on a CalcWork that the caller passes in, with no state of its
 * own. Key presses build the ENTRY text, with POINTSET remembering that a point was taken, and the
 * operators read that text through entry_value and combine it with ACCUM or MEMREG. Range checks
 * are separate from the operators, so the caller has to make them after an operation. The format
 * function turns a result into padded text by working on decimal digits, not on the binary value.
 */
#include "calculator/calc_arith.h"

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "screen/basic.h"

namespace calc {

namespace {

constexpr int FIELD = 22;          // width of the display format
constexpr size_t INT_POSITIONS = 15;
constexpr double SHOWN_PRODUCT = 99999999999999.0;

std::string grouped(const std::string& digits) {
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        // A comma goes in where the digits still to come are a multiple of three: in 1234567 at i
        // = 1 (6 left) and i = 4 (3 left), giving 1,234,567.
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

}  // namespace

std::string format(double v) {
    if (!std::isfinite(v)) return std::string("%") + (v < 0 ? "-" : "") + "INF";
    // The language keeps 16 significant digits and rounds the decimal digits
    // themselves, half a cent up: 2.675 shows 2.68, whatever its binary form.
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.15e", std::fabs(v));
    const char* exp = std::strchr(buf, 'e');
    std::string digits;                              // whatever the locale's point is
    for (const char* p = buf; p < exp; ++p)
        if (*p >= '0' && *p <= '9') digits += *p;
    int before = std::atoi(exp + 1) + 1;             // digits before the point
    // A value under 0.1 needs its leading zeros back: 0.05 prints as 5e-02, so before is -1 and
    // one zero makes the digits 05..., which read as .05.
    if (before < 0) {
        digits.insert(0, static_cast<size_t>(-before), '0');
        before = 0;
    }
    const size_t ipos = static_cast<size_t>(before);
    // Two cent digits and the rounding digit must exist before they are indexed; 1e20 has 21 whole
    // digits but only 16 printed, so zeros fill the rest.
    digits.resize(std::max(digits.size(), ipos + 3), '0');
    const bool up = digits[ipos + 2] >= '5';
    std::string kept = digits.substr(0, ipos + 2);   // whole cents
    if (up) {
        // The carry runs left through the nines: 9.999 keeps 999, which turns to 000 and then gets
        // a leading 1, so it shows 10.00.
        size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
        if (i == 0) kept.insert(0, 1, '1');
        else ++kept[i - 1];
    }
    std::string ip = kept.substr(0, kept.size() - 2);
    const std::string dp = kept.substr(kept.size() - 2);
    // With no digit but zeros the search returns npos, which min cuts to the length, so the whole
    // text goes and the next line puts back a single 0.
    ip.erase(0, std::min(ip.find_first_not_of('0'), ip.size()));
    if (ip.empty()) ip = "0";
    // The sign is decided after rounding, so -0.004 shows 0.00 without a minus.
    const bool neg = v < 0 && (ip != "0" || dp != "00");
    const std::string body = (neg ? "-" : "") + grouped(ip) + "." + dp;
    // A minus uses up one integer position. Whatever passes is at most 22 characters (15 digits, 4
    // commas, point and cents), so the padding count below cannot go under zero.
    if (ip.size() + (neg ? 1 : 0) > INT_POSITIONS) return "%" + body;
    return std::string(FIELD - body.size(), ' ') + body;
}

double entry_value(const std::string& entry) { return VAL(entry); }

bool add_digit(CalcWork& c, char digit) {
    if (c.ENTRY.size() >= ENTRY_MAX) return false;
    c.ENTRY += digit;
    return true;
}

bool add_point(CalcWork& c) {
    if (c.POINTSET) return false;
    c.ENTRY += '.';
    c.POINTSET = true;
    return true;
}

// Toggles a leading minus; on an empty entry it leaves "-" alone, which counts as 0 until digits
// follow.
bool change_sign(CalcWork& c) {
    if (!c.ENTRY.empty() && c.ENTRY[0] == '-') c.ENTRY.erase(0, 1);
    else c.ENTRY.insert(0, 1, '-');
    return true;
}

bool backspace(CalcWork& c) {
    // The point flag stays: a point backspaced over is not taken again until a clear.
    if (c.ENTRY.empty()) return false;
    c.ENTRY.pop_back();
    return true;
}

void clear_entry(CalcWork& c) {
    c.ENTRY.clear();
    c.POINTSET = false;
}

void clear_all(CalcWork& c) {
    clear_entry(c);
    c.ACCUM = 0;
}

void add(CalcWork& c) { c.ACCUM = c.ACCUM + entry_value(c.ENTRY); }

void subtract(CalcWork& c) { c.ACCUM = c.ACCUM - entry_value(c.ENTRY); }

// The product is stored even when the result is false, so the caller must deal with ACCUM then.
bool multiply(CalcWork& c) {
    c.ACCUM = entry_value(c.ENTRY) * c.ACCUM;
    return !(c.ACCUM > SHOWN_PRODUCT || c.ACCUM < -LIMIT);
}

bool divide(CalcWork& c) {
    const double e = entry_value(c.ENTRY);
    if (c.ACCUM == 0 || !(e > 0)) return false;
    c.ACCUM = c.ACCUM / e;
    return true;
}

bool out_of_range(double accum) { return accum > LIMIT || accum < -LIMIT; }

// The pop-up is 10 columns wide and goes right of the window while its last column stays within
// 78: x = 40 gives 69, x = 41 gives 29, on the left side.
int function_popup_left(int x) { return x + 29 <= 69 ? x + 29 : x - 12; }

int memory_popup_left(int x) { return x + 26 <= 69 ? x + 29 : x - 10; }

bool logarithm(CalcWork& c) {
    if (!(c.ACCUM > 0)) return false;
    c.ACCUM = std::log(c.ACCUM);
    return true;
}

MemResult memory_apply(CalcWork& c, char op) {
    const double e = entry_value(c.ENTRY);
    // An entry of 0 counts as no entry: with ENTRY "0", ACCUM 5 and MEMREG 10, '-' leaves 5 in the
    // register.
    const double x = e != 0 ? e : c.ACCUM;
    double r = c.MEMREG;
    switch (op) {
        case '+': r = c.MEMREG + x; break;
        case '-': r = c.MEMREG - x; break;
        case '*': r = c.MEMREG * x; break;
        case '/':
            if (x == 0) return MemResult::divide_by_zero;
            r = c.MEMREG / x;
            break;
        case 'C': r = 0; break;
        default: return MemResult::done;
    }
    // The register has no range of its own, but it must stay a number.
    if (!std::isfinite(r)) return MemResult::overflow;
    c.MEMREG = r;
    return MemResult::done;
}

}  // namespace calc
