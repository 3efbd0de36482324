// The wall clock read as the player's local calendar: dates round trip, impossible ones are
// refused, the local day follows the time zone, and a set clock runs on with the game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "platform/core/Time.h"
#include "platform/core/WallClock.h"

namespace {
int64_t Day(const char* text) {
    return *WallClock::ParseDay(text);
}
}  // namespace

TEST(WallClockTest, DatesRoundTripAndImpossibleOnesAreRefused) {
    EXPECT_EQ(WallClock::DayFromCivil(1970, 1, 1), 0);
    EXPECT_EQ(WallClock::FormatDay(Day("2038-01-19") + 1), "2038-01-20");  // past 32-bit seconds
    EXPECT_EQ(WallClock::FormatDay(Day("2028-02-28") + 1), "2028-02-29");
    EXPECT_EQ(WallClock::FormatDay(Day("2100-02-28") + 1), "2100-03-01");
    for (int64_t d = Day("1999-12-25"); d < Day("2001-03-05"); ++d)
        EXPECT_EQ(WallClock::ParseDay(WallClock::FormatDay(d)), d);
    for (const char* bad :
         {"2027-02-29", "2027-13-01", "2027-1-05", "2027-01-05x", "", "yesterday", "2027/01/05"})
        EXPECT_FALSE(WallClock::ParseDay(bad)) << bad;
    EXPECT_EQ(WallClock::Parse("2027-01-05T23:59"), Day("2027-01-05") * 86400 + 23LL * 3600 + 59LL * 60);
    for (const char* bad : {"2027-01-05T24:00", "2027-01-05 10:00", "2027-01-05T9:00", "2027-02-30T10:00"})
        EXPECT_FALSE(WallClock::Parse(bad)) << bad;
}

TEST(WallClockTest, TheLocalDayFollowsTheTimeZoneAndTheSetClockRunsWithTheGame) {
    const char* saved = std::getenv("TZ");
    const std::string keep = saved ? saved : "";
    const int64_t instant = Day("2027-01-04") * 86400 + 23LL * 3600 + 30LL * 60;  // 23:30 UTC
    const std::pair<const char*, const char*> zones[] = {
        {"UTC0", "2027-01-04"}, {"JST-9", "2027-01-05"}, {"EST5EDT,M3.2.0,M11.1.0", "2027-01-04"}};
    for (const auto& [zone, date] : zones) {
        setenv("TZ", zone, 1);
        tzset();
        EXPECT_EQ(WallClock::FormatDay(WallClock::LocalSecondsAt(instant) / 86400), date) << zone;
    }
    // Across the spring change the local clock skips an hour, the calendar day does not.
    setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
    tzset();
    const int64_t springUtc =
        Day("2027-03-14") * 86400 + 7LL * 3600;  // 02:00 local, the hour that is skipped
    EXPECT_EQ(WallClock::LocalSecondsAt(springUtc) - WallClock::LocalSecondsAt(springUtc - 60), 3660);
    if (saved)
        setenv("TZ", keep.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();

    Time::unscaledTime = 100;
    WallClock::Set(*WallClock::Parse("2027-01-04T23:59"));
    EXPECT_EQ(WallClock::FormatDay(*WallClock::TodayLocal()), "2027-01-04");
    Time::unscaledTime = 161;  // midnight during play
    EXPECT_EQ(WallClock::FormatDay(*WallClock::TodayLocal()), "2027-01-05");
    WallClock::Stop();
    EXPECT_FALSE(WallClock::TodayLocal());
    WallClock::UseSystem();
    Time::unscaledTime = 0;
}
