#include "core/DailyBoard.h"

#include <algorithm>
#include <climits>

#include "core/DailyCalendar.h"
#include "core/SaveKeys.h"
#include "core/StoredDay.h"
#include "core/Wallet.h"
#include "platform/core/Log.h"
#include "platform/core/WallClock.h"
#include "platform/store/Prefs.h"

namespace DailyBoard {

size_t IndexFor(int64_t day, size_t count) {
    if (count == 0) return 0;
    const int64_t n = static_cast<int64_t>(count);
    const int64_t at = (day - kFirstDay) % n;
    return static_cast<size_t>(at < 0 ? at + n : at);
}

std::string BestKey(int64_t day) {
    return std::string(SaveKeys::DAILY_BOARD_BEST_PREFIX) + WallClock::FormatDay(day);
}

std::optional<int> Best(int64_t day) {
    // A value out of range reads as the nearest (the store says so once): none, or a poor best.
    const int value = Prefs::GetInt(BestKey(day), 0, 0, kMostChains);
    if (value == 0) return std::nullopt;
    return value;
}

std::optional<int64_t> LastRewardDay() {
    return ReadStoredDay(SaveKeys::DAILY_BOARD_LAST_DATE, "only the best scores say which boards were paid");
}

bool RewardTaken(int64_t today) {
    if (!DailyCalendar::IsBelievable(today)) return true;
    // A win stores its date's best with the reward, so a best says "paid" even when the last
    // date is damaged; a last reward on or after today is a clock set back.
    if (Best(today)) return true;
    const std::optional<int64_t> last = LastRewardDay();
    return last && *last >= today;
}

Result Finish(int64_t today, int chains, int reward) {
    Result result;
    result.chains = std::clamp(chains, 1, kMostChains);
    if (!DailyCalendar::IsBelievable(today)) {
        Log::ErrorF("The clock reads {}, outside {} to {}: the board of the day is not kept.",
                    WallClock::FormatDay(today), DailyCalendar::kFirstYear, DailyCalendar::kLastYear);
        return result;
    }
    const std::optional<int> best = Best(today);
    const bool pay = !RewardTaken(today);
    result.newBest = !best || result.chains < *best;
    result.best = result.newBest ? result.chains : *best;
    result.coins = pay ? std::max(0, reward) : 0;
    if (!result.newBest && !pay) {
        result.stored = true;
        return result;
    }
    Prefs::Transaction([&] {
        if (result.coins > 0) Wallet::Pay(result.coins);
        if (pay) Prefs::SetString(SaveKeys::DAILY_BOARD_LAST_DATE, WallClock::FormatDay(today));
        if (result.newBest) Prefs::SetInt(BestKey(today), result.best);
    });
    result.stored = true;
    return result;
}

}  // namespace DailyBoard
