/*
 * Works out how a month falls on the weekdays and paints it as a grid of up to six weeks.
 * DRAWMONTH takes month, year and selected day from s.st.diary, the offset of day 1 from
 * FIRSTWEEKDAY and the length from MONTHDAYS; its window must be open already. Months count from
 * 1, and the name and length lookups throw std::out_of_range outside 1 to 12.
 */
#include "diary/calendar.h"

#include <array>
#include <string>

#include "platform/attr.h"
#include "platform/cp437.h"
#include "screen/video.h"
#include "state/sys.h"

namespace {
constexpr int SELECTED = Attr::colour(28, 1).byte;    // 28 on 1: blinking light red

struct Month {
    const char* name;
    const char* days;   // February always "28"; the leap day comes from the rule
};
constexpr std::array<Month, 12> MONTHS{{
    {"ENERO    ", "31"}, {"FEBRERO  ", "28"}, {"MARZO    ", "31"}, {"ABRIL    ", "30"},
    {"MAYO     ", "31"}, {"JUNIO    ", "30"}, {"JULIO    ", "31"}, {"AGOSTO   ", "31"},
    {"SETIEMBRE", "30"}, {"OCTUBRE ", "31"},  {"NOVIEMBRE", "30"}, {"DICIEMBRE", "31"},
}};

int table_days(int month) { return std::stoi(MONTHS.at(month - 1).days); }

// Division rounded toward minus infinity.
long floordiv(long a, long b) {
    // C++ division cuts toward zero: -1 / 100 gives 0, and the correction makes it -1.
    long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}
}  // namespace

std::string MONTHNAME(int month) { return MONTHS.at(month - 1).name; }

bool LEAPYEAR(int year) {
    if (year % 400 == 0) return true;
    if (year % 100 == 0) return false;
    return year % 4 == 0;
}

int MONTHDAYS(int month, int year) {
    int n = table_days(month);
    if (month == 2 && LEAPYEAR(year)) ++n;
    return n;
}

int FIRSTWEEKDAY(int month, int year) {
    const long y = year;
    // 0.75 * c + 0.75 rounded down is (3c + 3) / 4 rounded down, exactly.
    const long c = floordiv(y - 1, 100);
    // A running day number with the leap days of earlier years, which modulo 7 gives 0 for Sunday.
    // January 2000: 730000 + 499 - 15 = 730484, which leaves 6, a Saturday; the 1 added below is
    // taken off again.
    long n = 365 * y + floordiv(y - 1, 4) - floordiv(3 * c + 3, 4);
    for (int m = 1; m < month; ++m) n += table_days(m);
    n += 1;
    // The table counts February as 28, so from March on a leap year needs one day more.
    if (LEAPYEAR(year) && month > 2) n += 1;
    long first = (n - 1) % 7;
    // The remainder takes the sign of n - 1, so a negative one is moved up into 0..6.
    if (first < 0) first += 7;
    return static_cast<int>(first);
}

void DRAWMONTH(Sys& s) {
    const DiaryWork& d = s.st.diary;
    // Cells without a day are not written below, so the last month's numbers have to be blanked
    // first.
    for (int r = 8; r <= 17; ++r) VPRINTA(s.pc, std::string(21, ' '), r, 52, DIARY_NORMAL);

    std::string title = " " + MONTHNAME(d.SHOWMONTH);
    title.resize(16, ' ');   // blanks up to column 67
    title += " " + std::to_string(d.SHOWYEAR) + " ";
    VPRINTA(s.pc, title, 8, 52, DIARY_NORMAL);
    VPRINTA(s.pc, T("╔══╤══╤══╤══╤══╤══╤══╗"), 9, 52, DIARY_NORMAL);
    VPRINTA(s.pc, T("║Do│Lu│Ma│Mi│Ju│Vi│Sa║"), 10, 52, DIARY_NORMAL);
    VPRINTA(s.pc, T("╟──┼──┼──┼──┼──┼──┼──╢"), 11, 52, DIARY_NORMAL);

    const int first = FIRSTWEEKDAY(d.SHOWMONTH, d.SHOWYEAR);
    const int days = MONTHDAYS(d.SHOWMONTH, d.SHOWYEAR);
    // 42 cells are enough: at most 6 empty ones and 31 days. With first = 5, cell 6 is day 1, at
    // row 12, column 53 + 15 = 68.
    for (int cell = 1; cell <= 42; ++cell) {
        const int day = cell - first;
        if (day < 1 || day > days) continue;
        std::string num = std::to_string(day);
        if (num.size() < 2) num = " " + num;
        VPRINTA(s.pc, num, 12 + (cell - 1) / 7, 53 + 3 * ((cell - 1) % 7),
                day == d.SELDAY ? SELECTED : DIARY_NORMAL);
    }

    for (int r = 12; r <= 17; ++r) {
        VPRINT(s.pc, T("║"), r, 52);
        for (int c = 55; c <= 70; c += 3) VPRINT(s.pc, T("│"), r, c);
        VPRINTA(s.pc, T("║"), r, 73, DIARY_NORMAL);
    }
    VPRINTA(s.pc, T("╚══╧══╧══╧══╧══╧══╧══╝"), 18, 52, DIARY_NORMAL);
}
