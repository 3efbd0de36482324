/*
 * Supplies the local date and time from one of three sources chosen by g_mode: nothing, a set time
 * that runs on with the game, or the system clock. Times are local seconds, meaning the calendar
 * day number times 86400 plus the time of day, with day 0 at 1970-01-01. DayFromCivil and
 * CivilFromDay convert between dates and day numbers, and parsing, formatting and the system clock
 * path build on them.
 */
#include "platform/core/WallClock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include <fmt/format.h>

#include "platform/core/Time.h"

namespace {
// None until the app says otherwise: tests and tools never see the date.
WallClock::Mode g_mode = WallClock::Mode::NONE;
// Read only in SET mode, together with g_setAt.
int64_t g_setSeconds = 0;
double g_setAt = 0;  // the game's unscaled time when it was set

// Plain division rounds toward zero, which would put second -1 on day 0; this gives -1 / 86400 =
// -1, the day before.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}
}  // namespace

int64_t WallClock::DayFromCivil(int year, int month, int day) {
    // Days in 400-year eras from 0000-03-01, so the leap day ends a year.
    const int64_t y = static_cast<int64_t>(year) - (month <= 2 ? 1 : 0);
    const int64_t era = FloorDiv(y, 400);
    const int64_t yearOfEra = y - era * 400;
    // Months count from March as 0, and (153 * m + 2) / 5 is the number of days before month m: 31
    // for April, 61 for May. The day is not checked, so an excessive one runs into the next month.
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 400 years have 146097 days; 719468 moves day 0 from 0000-03-01 to 1970-01-01.
    return era * 146097 + dayOfEra - 719468;
}

void WallClock::CivilFromDay(int64_t dayNumber, int& year, int& month, int& day) {
    const int64_t z = dayNumber + 719468;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t dayOfEra = z - era * 146097;
    // Takes out the leap days before dividing. The era's last day, 146096, becomes 145999 and
    // gives year 399, where a bare division by 365 would give 400.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t mp = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the March-based year before, hence the added 1.
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

std::string WallClock::FormatDay(int64_t dayNumber) {
    int year = 0, month = 0, day = 0;
    CivilFromDay(dayNumber, year, month, day);
    return fmt::format("{:04d}-{:02d}-{:02d}", year, month, day);
}

std::optional<int64_t> WallClock::ParseDay(const std::string& text) {
    int year = 0, month = 0, day = 0, used = 0;
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    // Checked by hand because sscanf would also take signs and spaces within a number.
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &year, &month, &day, &used) != 3 || used != 10)
        return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    const int64_t number = DayFromCivil(year, month, day);
    int y = 0, m = 0, d = 0;
    CivilFromDay(number, y, m, d);
    // 30 February 2027 comes back as 2 March, so the mismatch exposes it.
    if (y != year || m != month || d != day) return std::nullopt;  // 2027-02-30
    return number;
}

std::optional<int64_t> WallClock::Parse(const std::string& text) {
    if (text.size() != 10 && text.size() != 16) return std::nullopt;
    const std::optional<int64_t> day = ParseDay(text.substr(0, 10));
    if (!day) return std::nullopt;
    int hour = 0, minute = 0;
    if (text.size() == 16) {
        const auto digit = [&](size_t i) { return text[i] >= '0' && text[i] <= '9'; };
        if (text[10] != 'T' || text[13] != ':' || !digit(11) || !digit(12) || !digit(14) || !digit(15))
            return std::nullopt;
        hour = (text[11] - '0') * 10 + (text[12] - '0');
        minute = (text[14] - '0') * 10 + (text[15] - '0');
        if (hour > 23 || minute > 59) return std::nullopt;
    }
    // A bare date means midnight. "1970-01-02T01:30" gives 86400 + 3600 + 1800 = 91800.
    return *day * 86400 + int64_t{hour} * 3600 + int64_t{minute} * 60;
}

int64_t WallClock::LocalSecondsAt(int64_t utcSeconds) {
    const auto instant = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    if (!localtime_r(&instant, &local)) return utcSeconds;  // no zone known: the calendar is UTC's
    // tm_year counts from 1900 and tm_mon from 0. The result is the local calendar reading, not an
    // instant: one hour east of UTC, 86400 becomes 90000.
    const int64_t day = DayFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return day * 86400 + int64_t{local.tm_hour} * 3600 + int64_t{local.tm_min} * 60 + local.tm_sec;
}

std::optional<int64_t> WallClock::NowLocalSeconds() {
    switch (g_mode) {
        case Mode::NONE:
            return std::nullopt;
        case Mode::SET:
            // Runs on unscaled time, so timeScale does not affect it. Set at 10 and read at 12.7,
            // it has advanced 2 whole seconds.
            return g_setSeconds + static_cast<int64_t>(Time::unscaledTime - g_setAt);
        case Mode::SYSTEM:
            break;
    }
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return LocalSecondsAt(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

std::optional<int64_t> WallClock::TodayLocal() {
    const std::optional<int64_t> now = NowLocalSeconds();
    if (!now) return std::nullopt;
    return FloorDiv(*now, 86400);
}

WallClock::Mode WallClock::mode() {
    return g_mode;
}

void WallClock::Set(int64_t localSeconds) {
    g_mode = Mode::SET;
    g_setSeconds = localSeconds;
    // Anchors the set time to the present moment; both values must change together.
    g_setAt = Time::unscaledTime;
}

void WallClock::UseSystem() {
    g_mode = Mode::SYSTEM;
}

void WallClock::Stop() {
    g_mode = Mode::NONE;
}
