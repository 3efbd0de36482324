#pragma once
// The daily gift: on the first look at the main menu on each local calendar day, coins by the day
// of the streak, and on its last day a look given no other way. The gift, its day and what it pays
// are stored in one transaction, so neither a kill nor a clock moved back and forth pays a day twice.
#include <array>
#include <cstdint>
#include <optional>

#include "core/ContentEnums.h"
#include "core/DailyCalendar.h"

class DailyGift {
public:
    struct Offer {
        std::array<int, DailyCalendar::kStreakDays> coins{};
        // The look of the streak's last day (its price override set to 0); NONE gives coins only.
        ItemType lookType = ItemType::NONE;
        int lookIndex = 0;
    };
    struct Result {
        DailyCalendar::Step step;
        int coins = 0;
        bool look = false;
        bool granted() const { return step.Grants(); }
    };

    // What today would bring, without storing anything.
    static Result Preview(int64_t today, const Offer& offer);
    // Grants today's gift if it is due, in one transaction; a date the game does not believe (a
    // clock far off) grants nothing and says so once.
    static Result Claim(int64_t today, const Offer& offer);

    // The stored day of the last gift; nothing before the first, or (with one error line) when the
    // stored text is damaged.
    static std::optional<int64_t> LastDay();
    // The streak day of the last gift, 1 to 7 (0 before the first).
    static int StreakDay();
};
