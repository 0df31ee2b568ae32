/*
 * Plays a queue of scripted input against a clock that moves only when it is told to. wait() takes
 * items from the front until one gives input or the deadline is reached, and throws ScriptDone if
 * the queue runs out first. sleep() moves the same clock and uses up pauses at the front, but
 * leaves keys and clicks for the next wait(). Calendar time is a base plus that clock, so the two
 * advance together.
 */
#include "platform/fake/fake_face.h"

#include <algorithm>

#include "platform/basic_error.h"
#include "platform/cp437.h"
#include "platform/machine.h"

namespace {
constexpr int64_t DAY_MS = 86'400'000;

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t days_from_civil(int64_t y, int m, int d) {
    // The year is counted from March, so that a leap day comes last in it and shifts no other
    // month.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // March is month 0 here: 1 April gives (153 * 1 + 2) / 5 + 1 - 1 = 31, the days of March
    // before it.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civil_from_days(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

int64_t wall_ms(int year, int month, int day, int hour, int minute, int second) {
    return days_from_civil(year, month, day) * DAY_MS +
           ((hour * 60LL + minute) * 60 + second) * 1000;
}
}  // namespace

FakeFace::FakeFace() : wall_base_ms_(wall_ms(2026, 1, 1, 10, 0, 0)) {}

FakeFace& FakeFace::key(const std::string& k) {
    script_.push_back({Item::KEY, k});
    return *this;
}

FakeFace& FakeFace::type(const std::string& utf8) {
    script_.push_back({Item::TYPE, utf8});
    return *this;
}

FakeFace& FakeFace::click(int row, int col, int button) {
    Item it{Item::CLICK, ""};
    it.row = row;
    it.col = col;
    it.button = button;
    script_.push_back(it);
    return *this;
}

FakeFace& FakeFace::pause(int64_t ms) {
    Item it{Item::PAUSE, ""};
    it.ms = std::max<int64_t>(ms, 0);
    script_.push_back(it);
    return *this;
}

void FakeFace::set_wall(int year, int month, int day, int hour, int minute, int second) {
    // wall() adds mono_ again, so the given time holds from this moment, however far the clock has
    // already run.
    wall_base_ms_ = wall_ms(year, month, day, hour, minute, second) - mono_;
}

void FakeFace::advance(int64_t ms) {
    if (ms > 0) mono_ += ms;
}

WallTime FakeFace::wall() {
    const int64_t t = wall_base_ms_ + mono_;
    int64_t days = t / DAY_MS;
    int64_t rest = t % DAY_MS;
    // Division rounds toward zero, so a time before 1970 needs this step: -1 ms becomes day -1 at
    // 23:59:59.999.
    if (rest < 0) {
        rest += DAY_MS;
        --days;
    }
    WallTime w;
    civil_from_days(days, w.year, w.month, w.day);
    w.hour = static_cast<int>(rest / 3'600'000);
    w.minute = static_cast<int>(rest / 60'000 % 60);
    w.second = static_cast<int>(rest / 1000 % 60);
    w.millis = static_cast<int>(rest % 1000);
    w.weekday = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    return w;
}

void FakeFace::wait(Machine& pc, int64_t deadline_ms) {
    ++waits;
    if (on_wait) on_wait();
    // A deadline already reached returns before the script is looked at: no item is used and an
    // empty script does not throw.
    if (deadline_ms >= 0 && deadline_ms <= mono_) return;
    for (;;) {
        if (script_.empty()) throw ScriptDone{};
        Item& it = script_.front();
        switch (it.kind) {
        case Item::KEY:
            pc.kbd.push(it.text);
            script_.pop_front();
            return;
        case Item::TYPE:
            for (char c : cp437::from_utf8(it.text)) pc.kbd.type(static_cast<uint8_t>(c));
            script_.pop_front();
            return;
        case Item::CLICK:
            pc.mouse.move(it.row, it.col);
            pc.mouse.press(it.button);
            pc.mouse.release(it.button);
            script_.pop_front();
            return;
        case Item::PAUSE:
            // A pause that reaches the deadline is split. At clock 100 with deadline 150, a pause
            // of 80 stops the clock at 150 and leaves 30 in the queue.
            if (deadline_ms >= 0 && mono_ + it.ms >= deadline_ms) {
                it.ms -= deadline_ms - mono_;
                mono_ = deadline_ms;
                if (it.ms == 0) script_.pop_front();
                return;
            }
            mono_ += it.ms;
            script_.pop_front();
            break;
        }
    }
}

void FakeFace::sleep(Machine& /*pc*/, int64_t ms) {
    if (ms <= 0) return;
    mono_ += ms;
    // The time slept counts against waiting pauses instead of adding to them: sleeping 50 before a
    // pause of 80 leaves 30.
    while (ms > 0 && !script_.empty() && script_.front().kind == Item::PAUSE) {
        Item& it = script_.front();
        const int64_t used = std::min(ms, it.ms);
        it.ms -= used;
        ms -= used;
        if (it.ms == 0) script_.pop_front();
    }
}

void FakeFace::print_line(std::string_view cp437) {
    if (printer_error) RAISE(printer_error);
    printed.emplace_back(cp437);
}
