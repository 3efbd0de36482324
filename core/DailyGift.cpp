/*
 * Works out today's gift and stores it. Preview turns the stored date and streak day into a step
 * and its coins; Claim checks the date first, then writes what Preview returned. With today's date
 * stored, a second Claim gets SAME_DAY and pays nothing.
 */
#include "core/DailyGift.h"

#include <algorithm>
#include <climits>
#include <string>

#include "core/SaveKeys.h"
#include "core/StoredDay.h"
#include "core/Wallet.h"
#include "platform/core/Log.h"
#include "platform/core/WallClock.h"
#include "platform/store/Prefs.h"

std::optional<int64_t> DailyGift::LastDay() {
    // Read once a day (and by a script's dump), so the line is not repeated in play.
    return ReadStoredDay(SaveKeys::DAILY_LAST_DATE, "the daily streak starts again");
}

int DailyGift::StreakDay() {
    return SaveKeys::Read(SaveKeys::DAILY_STREAK_DAY);
}

DailyGift::Result DailyGift::Preview(int64_t today, const Offer& offer) {
    Result result;
    result.step = DailyCalendar::StepFor(LastDay(), StreakDay(), today);
    if (!result.granted()) return result;
    // StepFor keeps streakDay within 1 to 7, so the index is 0 to 6: day 3 pays coins[2]. A
    // negative amount counts as 0.
    result.coins = std::max(0, offer.coins[static_cast<size_t>(result.step.streakDay - 1)]);
    result.look = result.step.streakDay == DailyCalendar::kStreakDays && offer.lookType != ItemType::NONE;
    return result;
}

DailyGift::Result DailyGift::Claim(int64_t today, const Offer& offer) {
    // Checked before anything is stored: a far future date, once kept, would make each true date
    // after it read as CLOCK_BEHIND.
    if (!DailyCalendar::IsBelievable(today)) {
        static int64_t s_saidFor = INT64_MIN;  // once per wrong date, not every look at the menu
        if (s_saidFor != today)
            Log::ErrorF("The clock reads {}, outside {} to {}: no daily gift until it is right.",
                        WallClock::FormatDay(today), DailyCalendar::kFirstYear, DailyCalendar::kLastYear);
        s_saidFor = today;
        // StreakDay is 0 before the first gift, but a step's day starts at 1.
        return Result{{DailyCalendar::Step::Kind::CLOCK_BEHIND, std::max(1, StreakDay())}};
    }
    Result result = Preview(today, offer);
    if (!result.granted()) return result;
    Prefs::Transaction([&] {
        Wallet::Pay(result.coins);
        // A stored price of 0 is what makes DataManager::GetItemDatas list the look as owned.
        if (result.look) Prefs::SetInt(SaveKeys::ItemPrice(offer.lookType, offer.lookIndex), 0);
        Prefs::SetString(SaveKeys::DAILY_LAST_DATE, WallClock::FormatDay(today));
        Prefs::SetInt(SaveKeys::DAILY_STREAK_DAY, result.step.streakDay);
    });
    return result;
}
