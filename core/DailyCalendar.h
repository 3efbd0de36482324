#pragma once
// The streak rule of the daily gift over calendar days (days since 1970-01-01, WallClock's). Pure
// functions: the date comes from WallClock, the stored state from DailyGift.
#include <cstdint>
#include <optional>

namespace DailyCalendar {

constexpr int kStreakDays = 7;
// Dates the game believes: a clock outside them is wrong, not a date to grant on.
constexpr int kFirstYear = 2000;
constexpr int kLastYear = 2199;
bool IsBelievable(int64_t dayNumber);

// What the stored streak says about today.
struct Step {
    enum class Kind {
        FIRST,        // no gift yet: day 1 of a streak
        NEXT_DAY,     // the day after the last gift: the streak goes on
        MISSED,       // a day or more skipped: day 1 again (nothing is taken away)
        SAME_DAY,     // already given today
        CLOCK_BEHIND  // before the last gift (the clock went back), or a clock not believed
    };
    Kind kind = Kind::FIRST;
    int streakDay = 1;  // 1 to kStreakDays: today's day of the streak, granted or not
    bool Grants() const { return kind == Kind::FIRST || kind == Kind::NEXT_DAY || kind == Kind::MISSED; }
};
// `lastDay` is the day of the last gift (nothing before the first), `lastStreakDay` its streak day.
Step StepFor(std::optional<int64_t> lastDay, int lastStreakDay, int64_t today);

}  // namespace DailyCalendar
