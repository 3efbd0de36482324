/*
 * Compares day numbers to decide which dates count and how the streak moves; StepFor does not
 * check IsBelievable itself.
 */
#include "core/DailyCalendar.h"

#include <algorithm>

#include "platform/core/WallClock.h"

namespace DailyCalendar {

bool IsBelievable(int64_t dayNumber) {
    return dayNumber >= WallClock::DayFromCivil(kFirstYear, 1, 1) &&
           dayNumber <= WallClock::DayFromCivil(kLastYear, 12, 31);
}

Step StepFor(std::optional<int64_t> lastDay, int lastStreakDay, int64_t today) {
    using Kind = Step::Kind;
    if (!lastDay) return {Kind::FIRST, 1};
    // A stored 0 counts as 1, and a 9 as 7.
    const int kept = std::clamp(lastStreakDay, 1, kStreakDays);
    if (today == *lastDay) return {Kind::SAME_DAY, kept};
    if (today < *lastDay) return {Kind::CLOCK_BEHIND, kept};
    // Day 3 leads to 4; day 7 wraps to 7 % 7 + 1 = 1.
    if (today == *lastDay + 1) return {Kind::NEXT_DAY, kept % kStreakDays + 1};
    return {Kind::MISSED, 1};
}

}  // namespace DailyCalendar
