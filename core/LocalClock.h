#pragma once
// The player's local calendar. The wall clock is untrusted input (it can be set back or forward,
// cross a time zone or a daylight-saving change), so everything that grants by the date reads it
// here, where a test or a script can set it.
#include <cstdint>
#include <optional>
#include <string>

class LocalClock {
public:
    // Local date and time now, as seconds of a local civil calendar since 1970-01-01 00:00: the
    // system clock in the local time zone, or the time set for testing moved on by the game's
    // unscaled seconds since it was set.
    static int64_t NowLocalSeconds();
    // The local calendar day now, as days since 1970-01-01.
    static int64_t TodayLocal();

    // Fixes the clock at a local time (then it runs on with the game); Reset goes back to the system.
    static void Set(int64_t localSeconds);
    static void Reset();

    // "YYYY-MM-DDTHH:MM" (or "YYYY-MM-DD", midnight) as local seconds; nothing for any other text
    // or an impossible date (2027-02-30).
    static std::optional<int64_t> Parse(const std::string& text);
    // Seconds of the local calendar at an instant of the system clock, in the process's time zone.
    static int64_t LocalSecondsAt(int64_t utcSeconds);
};
