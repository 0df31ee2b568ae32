/*
 * Formats and parses numbers and slices strings, as plain functions that share no state. STR and
 * STRD both go through number_text and differ in the digit count and the exponent letter. The
 * slicing functions take signed positions and counts and check them before casting to size_t,
 * because a negative value would turn into a huge length. A bad argument goes to RAISE, while a
 * start position past the end of the text just gives an empty or zero result.
 */
#include "screen/basic.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/basic_error.h"

long ROUND(double v) { return static_cast<long>(std::nearbyint(v)); }

int CINT(double v) {
    double r = std::nearbyint(v);
    // Checked after rounding, so 32767.4 passes and 32767.5, rounded to 32768, does not. The
    // negated form also catches NaN, which fails both comparisons.
    if (!(r >= -32768 && r <= 32767)) RAISE(err::OVERFLOW);
    return static_cast<int>(r);
}

namespace {

// %G output turned into the language's form: no leading zero before the point,
// a two-digit exponent with its sign, and a blank for a non-negative sign.
std::string number_text(double v, int digits, char exp_letter) {
    // Negative zero compares equal to 0 too, so it never reaches snprintf and shows no minus sign.
    if (v == 0) return " 0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*G", digits, v);
    std::string s = buf;
    std::string mant = s, exp;
    // The exponent is split off and rebuilt with the caller's letter: 1e16 in 16 digits prints as
    // "1E+16" and ends as " 1D+16".
    if (auto e = s.find('E'); e != std::string::npos) {
        mant = s.substr(0, e);
        int ev = std::atoi(s.c_str() + e + 1);
        char eb[16];
        std::snprintf(eb, sizeof eb, "%c%c%02d", exp_letter, ev < 0 ? '-' : '+', std::abs(ev));
        exp = eb;
    }
    bool neg = !mant.empty() && mant[0] == '-';
    if (neg) mant.erase(0, 1);
    // The sign must be off already, since this looks at the first character: -0.5 goes "-0.5",
    // "0.5", ".5" and comes back as "-.5".
    if (mant.size() > 1 && mant[0] == '0' && mant[1] == '.') mant.erase(0, 1);
    return (neg ? "-" : " ") + mant + exp;
}

}  // namespace

std::string STR(float v) { return number_text(v, 7, 'E'); }
std::string STRD(double v) { return number_text(v, 16, 'D'); }

double VAL(std::string_view s) {
    std::string t;
    for (char c : s)
        if (c != ' ' && c != '\t') t += c;  // blanks are skipped anywhere in a number
    size_t i = 0;
    std::string num;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) num += t[i++];
    bool digits = false, point = false;
    while (i < t.size()) {
        char c = t[i];
        if (c >= '0' && c <= '9') { num += c; digits = true; }
        else if (c == '.' && !point) { num += c; point = true; }
        else break;
        ++i;
    }
    // A sign or a point alone, such as "-.", is no number.
    if (!digits) return 0;
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
        // The exponent is gathered apart and joined only when a digit follows, so "5E" reads as 5.
        // Its letter becomes e because strtod does not know D: "1D3" is handed over as "1e3" and
        // gives 1000.
        std::string e = "e";
        size_t j = i + 1;
        if (j < t.size() && (t[j] == '-' || t[j] == '+')) e += t[j++];
        size_t k = j;
        while (k < t.size() && t[k] >= '0' && t[k] <= '9') e += t[k++];
        if (k > j) num += e;
    }
    return std::strtod(num.c_str(), nullptr);
}

std::string UCASE(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return s;
}

std::string LTRIM(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    return std::string(s.substr(i));
}

std::string RTRIM(std::string_view s) {
    size_t n = s.size();
    while (n > 0 && s[n - 1] == ' ') --n;
    return std::string(s.substr(0, n));
}

std::string LEFT(std::string_view s, long n) {
    if (n < 0) RAISE(err::ILLEGAL_CALL);
    return std::string(s.substr(0, static_cast<size_t>(n)));
}

std::string RIGHT(std::string_view s, long n) {
    if (n < 0) RAISE(err::ILLEGAL_CALL);
    // Clamped by hand, as size minus a larger count would wrap around; LEFT needs no clamp because
    // substr stops at the end.
    size_t k = static_cast<size_t>(n) > s.size() ? s.size() : static_cast<size_t>(n);
    return std::string(s.substr(s.size() - k));
}

std::string MID(std::string_view s, long start, long n) {
    if (start < 1 || n < -1) RAISE(err::ILLEGAL_CALL);
    // substr throws when its position lies beyond the end, so such a start is answered here.
    if (static_cast<size_t>(start) > s.size()) return "";
    return std::string(s.substr(static_cast<size_t>(start - 1), n < 0 ? std::string_view::npos : static_cast<size_t>(n)));
}

long INSTR(std::string_view s, std::string_view find, long start) {
    if (start < 1) RAISE(err::ILLEGAL_CALL);
    if (static_cast<size_t>(start) > s.size()) return 0;
    if (find.empty()) return start;
    // The search is 0-based and the result 1-based: "C" in "ABCABC" from 4 searches from index 3,
    // finds index 5 and returns 6.
    auto p = s.find(find, static_cast<size_t>(start - 1));
    return p == std::string_view::npos ? 0 : static_cast<long>(p) + 1;
}

std::string SPACE(long n) {
    if (n < 0) RAISE(err::ILLEGAL_CALL);
    return std::string(static_cast<size_t>(n), ' ');
}

std::string STRING(long n, unsigned char ch) {
    if (n < 0) RAISE(err::ILLEGAL_CALL);
    return std::string(static_cast<size_t>(n), static_cast<char>(ch));
}

std::string CHR(int code) {
    if (code < 0 || code > 255) RAISE(err::ILLEGAL_CALL);
    return std::string(1, static_cast<char>(code));
}

int ASC(std::string_view s) {
    if (s.empty()) RAISE(err::ILLEGAL_CALL);
    return static_cast<unsigned char>(s[0]);
}
