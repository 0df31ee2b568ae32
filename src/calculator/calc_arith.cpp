#include "calculator/calc_arith.h"

#include <cmath>
#include <cstdio>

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
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

}  // namespace

std::string format(double v) {
    if (!std::isfinite(v)) return std::string("%") + (v < 0 ? "-" : "") + "INF";
    const long double a = std::fabs(static_cast<long double>(v));
    std::string ip, dp;
    if (a < 1e15L) {
        // Halves of a cent go up, as the language's PRINT USING rounds them.
        const unsigned long long cents = static_cast<unsigned long long>(std::llroundl(a * 100.0L));
        ip = std::to_string(cents / 100);
        const unsigned d = static_cast<unsigned>(cents % 100);
        dp = {static_cast<char>('0' + d / 10), static_cast<char>('0' + d % 10)};
    } else {
        // Far beyond the field: every digit of the whole number is shown.
        std::string buf(400, '\0');
        const int n = std::snprintf(buf.data(), buf.size(), "%.2f", std::fabs(v));
        buf.resize(n > 0 ? static_cast<size_t>(n) : 0);
        const size_t point = buf.find('.');
        ip = buf.substr(0, point);
        dp = point == std::string::npos ? "00" : buf.substr(point + 1, 2);
    }
    const bool neg = v < 0 && (ip != "0" || dp != "00");
    const std::string body = (neg ? "-" : "") + grouped(ip) + "." + dp;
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

int function_popup_left(int x) { return x + 29 <= 69 ? x + 29 : x - 12; }

int memory_popup_left(int x) { return x + 26 <= 69 ? x + 29 : x - 10; }

bool logarithm(CalcWork& c) {
    if (!(c.ACCUM > 0)) return false;
    c.ACCUM = std::log(c.ACCUM);
    return true;
}

double memory_operand(const CalcWork& c) {
    const double e = entry_value(c.ENTRY);
    return e != 0 ? e : c.ACCUM;
}

MemResult memory_apply(CalcWork& c, char op) {
    const double x = memory_operand(c);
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
