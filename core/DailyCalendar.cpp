#include "core/DailyCalendar.h"

#include <algorithm>
#include <cstdio>

#include <fmt/format.h>

namespace DailyCalendar {

// Days from civil and back, over the proleptic Gregorian calendar, in 400-year eras.
int64_t DayFromCivil(int year, int month, int day) {
    const int64_t y = static_cast<int64_t>(year) - (month <= 2 ? 1 : 0);
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yearOfEra = y - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

void CivilFromDay(int64_t dayNumber, int& year, int& month, int& day) {
    const int64_t z = dayNumber + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t dayOfEra = z - era * 146097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t mp = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

std::string Format(int64_t dayNumber) {
    int year = 0, month = 0, day = 0;
    CivilFromDay(dayNumber, year, month, day);
    return fmt::format("{:04d}-{:02d}-{:02d}", year, month, day);
}

std::optional<int64_t> Parse(const std::string& text) {
    int year = 0, month = 0, day = 0, used = 0;
    if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &year, &month, &day, &used) != 3 ||
        used != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    const int64_t number = DayFromCivil(year, month, day);
    int y = 0, m = 0, d = 0;
    CivilFromDay(number, y, m, d);
    if (y != year || m != month || d != day) return std::nullopt;  // 2027-02-30
    return number;
}

bool IsBelievable(int64_t dayNumber) {
    return dayNumber >= DayFromCivil(kFirstYear, 1, 1) && dayNumber <= DayFromCivil(kLastYear, 12, 31);
}

Step StepFor(std::optional<int64_t> lastDay, int lastStreakDay, int64_t today) {
    using Kind = Step::Kind;
    if (!lastDay) return {Kind::FIRST, 1};
    const int kept = std::clamp(lastStreakDay, 1, kStreakDays);
    if (today == *lastDay) return {Kind::SAME_DAY, kept};
    if (today < *lastDay) return {Kind::CLOCK_BEHIND, kept};
    if (today == *lastDay + 1) return {Kind::NEXT_DAY, kept % kStreakDays + 1};
    return {Kind::MISSED, 1};
}

}  // namespace DailyCalendar
