#include "core/DailyGift.h"

#include <algorithm>
#include <climits>
#include <string>

#include "core/SaveKeys.h"
#include "platform/core/Log.h"
#include "platform/store/Prefs.h"

std::optional<int64_t> DailyGift::LastDay() {
    const std::string text = Prefs::GetString(SaveKeys::DAILY_LAST_DATE);
    if (text.empty()) return std::nullopt;
    const std::optional<int64_t> day = DailyCalendar::Parse(text);
    if (!day || !DailyCalendar::IsBelievable(*day)) {
        Log::ErrorF(
            "Failed to read saved value '{}': '{}' is not a date from {} to {}; the daily streak starts "
            "again.",
            SaveKeys::DAILY_LAST_DATE, text, DailyCalendar::kFirstYear, DailyCalendar::kLastYear);
        return std::nullopt;
    }
    return day;
}

int DailyGift::StreakDay() {
    return SaveKeys::Read(SaveKeys::DAILY_STREAK_DAY);
}

DailyGift::Result DailyGift::Preview(int64_t today, const Offer& offer) {
    Result result;
    result.step = DailyCalendar::StepFor(LastDay(), StreakDay(), today);
    if (!result.granted()) return result;
    result.coins = std::max(0, offer.coins[static_cast<size_t>(result.step.streakDay - 1)]);
    result.look = result.step.streakDay == DailyCalendar::kStreakDays && offer.lookType != ItemType::NONE;
    return result;
}

DailyGift::Result DailyGift::Claim(int64_t today, const Offer& offer) {
    if (!DailyCalendar::IsBelievable(today)) {
        static int64_t s_saidFor = INT64_MIN;  // once per wrong date, not every look at the menu
        if (s_saidFor != today)
            Log::ErrorF("The clock reads {}, outside {} to {}: no daily gift until it is right.",
                        DailyCalendar::Format(today), DailyCalendar::kFirstYear, DailyCalendar::kLastYear);
        s_saidFor = today;
        return Result{{DailyCalendar::Step::Kind::CLOCK_BEHIND, std::max(1, StreakDay())}};
    }
    Result result = Preview(today, offer);
    if (!result.granted()) return result;
    Prefs::Transaction([&] {
        const int64_t coins = int64_t{SaveKeys::Read(SaveKeys::TOTAL_COIN)} + result.coins;
        Prefs::SetInt(SaveKeys::TOTAL_COIN, static_cast<int>(std::min<int64_t>(coins, INT_MAX)));
        if (result.look) Prefs::SetInt(SaveKeys::ItemPrice(offer.lookType, offer.lookIndex), 0);
        Prefs::SetString(SaveKeys::DAILY_LAST_DATE, DailyCalendar::Format(today));
        Prefs::SetInt(SaveKeys::DAILY_STREAK_DAY, result.step.streakDay);
    });
    return result;
}
