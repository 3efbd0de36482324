#pragma once
// Calendar days as whole numbers (days since 1970-01-01) and the streak rule of the daily gift.
// Pure functions: the date comes from LocalClock, the stored state from DailyGift.
#include <cstdint>
#include <optional>
#include <string>

namespace DailyCalendar {

constexpr int kStreakDays = 7;
// Dates the game believes: a clock outside them is wrong, not a date to grant on.
constexpr int kFirstYear = 2000;
constexpr int kLastYear = 2199;

int64_t DayFromCivil(int year, int month, int day);
void CivilFromDay(int64_t dayNumber, int& year, int& month, int& day);
// "YYYY-MM-DD"; Parse returns nothing for any other text or an impossible date.
std::string Format(int64_t dayNumber);
std::optional<int64_t> Parse(const std::string& text);
bool IsBelievable(int64_t dayNumber);

// What the stored streak says about today.
struct Step {
    enum class Kind {
        FIRST,        // no gift yet: day 1 of a streak
        NEXT_DAY,     // the day after the last gift: the streak goes on
        MISSED,       // a day or more skipped: day 1 again (nothing is taken away)
        SAME_DAY,     // already given today
        CLOCK_BEHIND  // today is before the last gift: the clock went back, nothing until it passes
    };
    Kind kind = Kind::FIRST;
    int streakDay = 1;  // 1 to kStreakDays: the day of the streak a grant today would be
    bool Grants() const { return kind == Kind::FIRST || kind == Kind::NEXT_DAY || kind == Kind::MISSED; }
};
// `lastDay` is the day of the last gift (nothing before the first), `lastStreakDay` its streak day.
Step StepFor(std::optional<int64_t> lastDay, int lastStreakDay, int64_t today);

}  // namespace DailyCalendar
