/*
 * Checks the diary's calendar on two levels: the date functions by direct calls, and the window by
 * running DIARY against a scripted keyboard and a set clock. The clock has to be set before the
 * run, because the diary opens on that date. A run gives true when the diary was still waiting at
 * the end of the script and false when it had closed. The tests then read the characters, the
 * colours and the selection kept in the state.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "diary/calendar.h"
#include "diary/diary.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "rig.h"

namespace {
constexpr uint8_t NORMAL = 0x1F, SELECTED = 0x9C;

// Columns 51..74 of a row.
std::string window_row(const Rig& rig, int r) {
    // The 24 cells are gathered as code page bytes and converted once. In the result a frame
    // character takes three bytes, so positions equal columns only in rows of plain letters and
    // digits.
    std::string cp;
    for (int c = 51; c <= 74; ++c) cp += static_cast<char>(rig.ch(r, c));
    return U(cp);
}

// Cells of the day area showing a highlighted day.
int highlighted(const Rig& rig) {
    // This counts cells, not days: a highlighted day gives 2, its blank included when it has one
    // digit. Seven days of two columns with six rules between them fill columns 53 to 72.
    int n = 0;
    for (int r = 12; r <= 17; ++r)
        for (int c = 53; c <= 72; ++c) n += rig.attr(r, c) == SELECTED;
    return n;
}

// Opens the diary on a date, plays the keys and stops while it waits.
void open_on(Rig& rig, int y, int m, int d, std::initializer_list<std::string> keys) {
    // ASSERT_TRUE returns from the function it stands in, which is why this helper has to be void.
    rig.face.set_wall(y, m, d, 10, 0, 0);
    for (auto& k : keys) rig.face.key(k);
    ASSERT_TRUE(rig.run([&] { DIARY(rig.s); }));
}
}  // namespace

TEST(Diary, FirstWeekdayFollowsTheGregorianCalendar) {
    EXPECT_EQ(FIRSTWEEKDAY(1, 2026), 4);   // a Thursday
    using namespace std::chrono;
    // 1583 is the first full year of the Gregorian calendar. The standard library serves as an
    // independent reference, and both sides count from Sunday as 0. ASSERT stops at the first
    // wrong month instead of reporting up to 11016 of them.
    for (int y = 1583; y <= 2500; ++y)
        for (unsigned m = 1; m <= 12; ++m) {
            const weekday wd{sys_days{year{y} / month{m} / day{1}}};
            ASSERT_EQ(FIRSTWEEKDAY(static_cast<int>(m), y), static_cast<int>(wd.c_encoding()))
                << y << "-" << m;
        }
}

TEST(Diary, LeapYearsAndMonthLengths) {
    // Century years are leap only when 400 divides them, so 1900 and 2100 stand against 2000 and
    // 2400.
    struct { int year; bool leap; } years[] = {
        {2000, true}, {1900, false}, {2100, false}, {2024, true}, {2026, false}, {2400, true}};
    for (auto& y : years) {
        EXPECT_EQ(LEAPYEAR(y.year), y.leap) << y.year;
        EXPECT_EQ(MONTHDAYS(2, y.year), y.leap ? 29 : 28) << y.year;
    }
    const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(MONTHDAYS(m, 2026), days[m - 1]) << m;
    EXPECT_EQ(MONTHNAME(10), "OCTUBRE ");
    EXPECT_EQ(MONTHNAME(9), "SETIEMBRE");
}

TEST(Diary, JanuaryTwentySixPicture) {
    Rig rig;
    rig.face.set_wall(2026, 1, 15, 9, 41, 7);
    ASSERT_TRUE(rig.run([&] { DIARY(rig.s); }));
    const char* picture[] = {
        "                        ",
        "  ENERO           2026  ",
        " ╔══╤══╤══╤══╤══╤══╤══╗ ",
        " ║Do│Lu│Ma│Mi│Ju│Vi│Sa║ ",
        " ╟──┼──┼──┼──┼──┼──┼──╢ ",
        " ║  │  │  │  │ 1│ 2│ 3║ ",
        " ║ 4│ 5│ 6│ 7│ 8│ 9│10║ ",
        " ║11│12│13│14│15│16│17║ ",
        " ║18│19│20│21│22│23│24║ ",
        " ║25│26│27│28│29│30│31║ ",
        " ║  │  │  │  │  │  │  ║ ",
        " ╚══╧══╧══╧══╧══╧══╧══╝ ",
        "         09:41:07       ",
    };
    for (int i = 0; i < 13; ++i) EXPECT_EQ(window_row(rig, 7 + i), picture[i]) << "row " << 7 + i;
    // January 2026 begins on weekday 4, so the 15th is cell 14 + 4 = 18, counted from 0: week 2,
    // weekday 4. That is row 12 + 2 = 14 and column 53 + 4 * 3 = 65.
    EXPECT_EQ(rig.attr(14, 65), SELECTED);   // the 15th, both digits
    EXPECT_EQ(rig.attr(14, 66), SELECTED);
    EXPECT_EQ(highlighted(rig), 2);
    EXPECT_EQ(rig.attr(14, 62), NORMAL);
    EXPECT_EQ(rig.attr(15, 73), NORMAL);
    EXPECT_EQ(rig.attr(19, 60), NORMAL);
    EXPECT_EQ(rig.attr(8, 51), 0x17);        // the window itself
    EXPECT_EQ(rig.attr(10, 75), 8);          // its shadow
    EXPECT_FALSE(rig.pc.screen.cursor_visible());
}

// Six empty cells and 31 days make 37, more than the 35 of five weeks. The 30th and 31st therefore
// open the sixth row, the last one the window has.
TEST(Diary, ThirtyOneDaysFromASaturdayFillSixRows) {
    Rig rig;
    open_on(rig, 2026, 8, 3, {});   // 1 August 2026 is a Saturday
    EXPECT_EQ(window_row(rig, 8), "  AGOSTO          2026  ");
    EXPECT_EQ(window_row(rig, 12), " ║  │  │  │  │  │  │ 1║ ");
    EXPECT_EQ(window_row(rig, 17), " ║30│31│  │  │  │  │  ║ ");
}

// An arrow that would pass the end of the month does nothing: 24 + 7 = 31 is taken, 25 + 7 = 32 is
// not. Changing the month keeps the day number even where the month lacks it, so 31 January leads
// to a 31 February that is selected but not highlighted. From there Left and Up still count down,
// 31 - 7 = 24, and the highlight returns once the day exists.
TEST(Diary, SelectionRules) {
    struct Case {
        int y, m, d;
        std::initializer_list<std::string> keys;
        int day, month, year;
        bool shown;   // the selection is highlighted
    } cases[] = {
        {2026, 1, 7, {key::UP}, 7, 1, 2026, true},
        {2026, 1, 8, {key::UP}, 1, 1, 2026, true},
        {2026, 1, 25, {key::DOWN}, 25, 1, 2026, true},
        {2026, 1, 24, {key::DOWN}, 31, 1, 2026, true},
        {2026, 1, 31, {key::RIGHT}, 31, 1, 2026, true},
        {2026, 1, 1, {key::LEFT}, 1, 1, 2026, true},
        {2026, 1, 30, {key::RIGHT, key::LEFT, key::LEFT}, 29, 1, 2026, true},
        {2028, 2, 28, {key::RIGHT, key::RIGHT}, 29, 2, 2028, true},
        {2026, 2, 28, {key::RIGHT}, 28, 2, 2026, true},
        {2026, 1, 31, {key::PGDN}, 31, 2, 2026, false},
        {2026, 1, 31, {key::PGDN, key::RIGHT, key::DOWN}, 31, 2, 2026, false},
        {2026, 1, 31, {key::PGDN, key::LEFT, key::LEFT}, 29, 2, 2026, false},
        {2026, 1, 31, {key::PGDN, key::LEFT, key::LEFT, key::LEFT}, 28, 2, 2026, true},
        {2028, 1, 31, {key::PGDN, key::LEFT, key::LEFT}, 29, 2, 2028, true},
        {2026, 12, 5, {key::PGDN}, 5, 1, 2027, true},
        {2026, 1, 5, {key::PGUP}, 5, 12, 2025, true},
        {2026, 3, 31, {key::PGUP, key::UP}, 24, 2, 2026, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d << " keys " << c.keys.size());
        Rig rig;
        open_on(rig, c.y, c.m, c.d, c.keys);
        const DiaryWork& d = rig.s.st.diary;
        EXPECT_EQ(d.SELDAY, c.day);
        EXPECT_EQ(d.SHOWMONTH, c.month);
        EXPECT_EQ(d.SHOWYEAR, c.year);
        EXPECT_EQ(highlighted(rig), c.shown ? 2 : 0);
        // This row is plain ASCII, so byte 18 is the 19th column of the window, where the year
        // begins.
        EXPECT_EQ(window_row(rig, 8).substr(18, 4), std::to_string(c.year));
    }
}

TEST(Diary, AnyOtherKeyClosesAndIsUsedUp) {
    for (const std::string& k : {std::string("A"), key::ESC, key::F1, std::string(" ")}) {
        Rig rig;
        rig.face.key(k);
        EXPECT_FALSE(rig.run([&] { DIARY(rig.s); }));
        // The closing key must not stay in the buffer, or whatever called the diary would read it
        // as its own.
        EXPECT_FALSE(rig.pc.kbd.pending());
        EXPECT_FALSE(rig.s.st.DIARYOPEN);
        EXPECT_EQ(rig.pc.screen.color_attr(), NORMAL);
        EXPECT_FALSE(rig.pc.screen.cursor_visible());
    }
}

TEST(Diary, ClockRunsWithoutSpinning) {
    Rig rig;
    rig.face.set_wall(2026, 5, 5, 23, 59, 58);
    // 23:59:58 and 3.5 seconds make 00:00:01.5, so the clock has to cross midnight. At most 6
    // waits in that time means that the diary sleeps between ticks instead of polling.
    rig.face.pause(3500);
    rig.run([&] { DIARY(rig.s); });
    EXPECT_EQ(window_row(rig, 19), "         00:00:01       ");
    EXPECT_LE(rig.face.waits, 6);
}
