#pragma once
// The player's wall clock and local calendar. The wall clock is untrusted input (it can be set
// back or forward, cross a time zone or a daylight-saving change), so what depends on the date
// reads it here, where the command line or a script can set it. Automated runs have none unless
// they set it, so their runs stay the same from one day to the next.
#include <cstdint>
#include <optional>
#include <string>

class WallClock {
public:
    enum class Mode { SYSTEM, SET, NONE };

    // Local date and time now, as seconds of the local civil calendar since 1970-01-01 00:00: the
    // system clock in the process's time zone, or the time set moved on by the game's unscaled
    // seconds since; nothing in Mode::NONE.
    static std::optional<int64_t> NowLocalSeconds();
    // The local calendar day now, as days since 1970-01-01.
    static std::optional<int64_t> TodayLocal();

    static Mode mode();
    // Fixes the clock at a local time; from then it runs with the game.
    static void Set(int64_t localSeconds);
    static void UseSystem();
    static void Stop();

    // "YYYY-MM-DDTHH:MM" (or "YYYY-MM-DD", its midnight) as local seconds; nothing for any other
    // text or an impossible date (2027-02-30).
    static std::optional<int64_t> Parse(const std::string& text);
    // Seconds of the local calendar at an instant of the system clock (seconds since the epoch).
    static int64_t LocalSecondsAt(int64_t utcSeconds);

    // Calendar days as whole numbers (days since 1970-01-01), proleptic Gregorian.
    static int64_t DayFromCivil(int year, int month, int day);
    static void CivilFromDay(int64_t dayNumber, int& year, int& month, int& day);
    // "YYYY-MM-DD", and back: nothing for any other text or an impossible date.
    static std::string FormatDay(int64_t dayNumber);
    static std::optional<int64_t> ParseDay(const std::string& text);
};
