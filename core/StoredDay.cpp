#include "core/StoredDay.h"

#include <string>

#include "core/DailyCalendar.h"
#include "platform/core/Log.h"
#include "platform/core/WallClock.h"
#include "platform/store/Prefs.h"

std::optional<int64_t> ReadStoredDay(const char* key, std::string_view then) {
    // A value that is no text at all reads as the default, and the store has said so.
    static const std::string kNone = "none";
    const std::string text = Prefs::GetString(key, kNone);
    if (text == kNone) return std::nullopt;
    const std::optional<int64_t> day = WallClock::ParseDay(text);
    if (day && DailyCalendar::IsBelievable(*day)) return day;
    Log::ErrorF("Failed to read saved value '{}': '{}' is not a date from {} to {}; {}.", key, text,
                DailyCalendar::kFirstYear, DailyCalendar::kLastYear, then);
    return std::nullopt;
}
