/*
 * Turns the system clock, or a time set for testing, into seconds and days of the local calendar.
 * NowLocalSeconds picks the source: while g_set holds a value it wins, and Reset brings the system
 * clock back. Days are 86400 local seconds each, the unit Parse builds on too.
 */
#include "core/LocalClock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "core/DailyCalendar.h"
#include "platform/core/Time.h"

namespace {
struct TestTime {
    int64_t localSeconds = 0;
    double setAt = 0;  // the game's unscaled time then
};
std::optional<TestTime> g_set;

// Rounds down where plain division rounds toward zero: -1 / 86400 gives -1, so a second before
// 1970 belongs to the day before.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}
}  // namespace

int64_t LocalClock::LocalSecondsAt(int64_t utcSeconds) {
    const std::time_t instant = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    if (!localtime_r(&instant, &local)) return utcSeconds;  // no zone known: the calendar is UTC's
    const int64_t day = DailyCalendar::DayFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return day * 86400 + local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

int64_t LocalClock::NowLocalSeconds() {
    if (g_set) return g_set->localSeconds + static_cast<int64_t>(Time::unscaledTime - g_set->setAt);
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return LocalSecondsAt(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

int64_t LocalClock::TodayLocal() {
    return FloorDiv(NowLocalSeconds(), 86400);
}

void LocalClock::Set(int64_t localSeconds) {
    g_set = TestTime{localSeconds, Time::unscaledTime};
}

void LocalClock::Reset() {
    g_set.reset();
}

std::optional<int64_t> LocalClock::Parse(const std::string& text) {
    if (text.size() != 10 && text.size() != 16) return std::nullopt;
    const std::optional<int64_t> day = DailyCalendar::Parse(text.substr(0, 10));
    if (!day) return std::nullopt;
    int hour = 0, minute = 0, used = 0;
    // The minute must fill both places: "12:3x" yields two numbers but stops after 4 characters,
    // so used is not 5. "2027-01-02T09:30" gives its day times 86400 plus 34200.
    if (text.size() == 16) {
        if (text[10] != 'T' || text[13] != ':' ||
            std::sscanf(text.c_str() + 11, "%2d:%2d%n", &hour, &minute, &used) != 2 || used != 5)
            return std::nullopt;
        if (hour < 0 || hour > 23 || minute < 0 || minute > 59) return std::nullopt;
    }
    return *day * 86400 + hour * 3600 + minute * 60;
}
