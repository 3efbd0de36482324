// The daily gift under a clock that cannot be trusted: one gift per local calendar day, a streak
// kept across clock moves that do not skip a day, nothing paid twice.
#include <gtest/gtest.h>

#include "core/DailyGift.h"
#include "core/SaveKeys.h"
#include "platform/core/Log.h"
#include "platform/core/WallClock.h"
#include "platform/store/Prefs.h"
#include "tests/support/TestWorld.h"

namespace {
using Kind = DailyCalendar::Step::Kind;

DailyGift::Offer TestOffer() {
    DailyGift::Offer offer;
    offer.coins = {10, 15, 20, 25, 30, 40, 60};
    offer.lookType = ItemType::HAIR;
    offer.lookIndex = 9;
    return offer;
}

int64_t Day(const char* text) {
    return *WallClock::ParseDay(text);
}

int Coins() {
    return SaveKeys::Read(SaveKeys::TOTAL_COIN);
}
}  // namespace

// Each case: the clock's dates in turn, looked at on the main menu; what each look grants.
struct ClockMoves {
    const char* name;
    std::vector<const char*> dates;
    std::vector<int> coinsPaid;   // per look
    std::vector<int> streakDays;  // stored after each look
};

TEST(DailyGiftTest, ClockMovesGrantOncePerDayAndKeepTheStreak) {
    const ClockMoves cases[] = {
        {"next day", {"2027-01-04", "2027-01-05", "2027-01-06"}, {10, 15, 20}, {1, 2, 3}},
        {"same day twice", {"2027-01-04", "2027-01-04"}, {10, 0}, {1, 1}},
        {"two days skipped", {"2027-01-04", "2027-01-05", "2027-01-08"}, {10, 15, 10}, {1, 2, 1}},
        // Back a day (or west across a time zone): nothing, and the streak goes on from the last gift.
        {"backwards a day",
         {"2027-01-04", "2027-01-05", "2027-01-04", "2027-01-05", "2027-01-06"},
         {10, 15, 0, 0, 20},
         {1, 2, 2, 2, 3}},
        // Forward and back again: tomorrow is not paid twice.
        {"forward and back",
         {"2027-01-04", "2027-01-05", "2027-01-04", "2027-01-05"},
         {10, 15, 0, 0},
         {1, 2, 2, 2}},
        {"a week and round again",
         {"2027-01-01", "2027-01-02", "2027-01-03", "2027-01-04", "2027-01-05", "2027-01-06", "2027-01-07",
          "2027-01-08"},
         {10, 15, 20, 25, 30, 40, 60, 10},
         {1, 2, 3, 4, 5, 6, 7, 1}},
        {"year 2038", {"2038-01-18", "2038-01-19", "2038-01-20"}, {10, 15, 20}, {1, 2, 3}},
        // A clock far off grants nothing and changes nothing.
        {"far future", {"2027-01-04", "2250-01-01", "2027-01-05"}, {10, 0, 15}, {1, 1, 2}},
        {"far past", {"1970-01-01", "2027-01-04"}, {0, 10}, {0, 1}},
    };
    for (const ClockMoves& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        Log::SetEcho(false);
        for (size_t i = 0; i < c.dates.size(); ++i) {
            const int before = Coins();
            DailyGift::Claim(Day(c.dates[i]), TestOffer());
            EXPECT_EQ(Coins() - before, c.coinsPaid[i]) << c.dates[i];
            EXPECT_EQ(DailyGift::StreakDay(), c.streakDays[i]) << c.dates[i];
        }
        Log::SetEcho(true);
    }
}

TEST(DailyGiftTest, TheLastDayOfTheStreakGivesTheLookWithItsCoins) {
    TestWorld world;
    const std::string look = SaveKeys::ItemPrice(ItemType::HAIR, 9);
    for (int64_t d = Day("2027-03-01"); d < Day("2027-03-07"); ++d) DailyGift::Claim(d, TestOffer());
    EXPECT_FALSE(Prefs::HasKey(look));
    const DailyGift::Result seventh = DailyGift::Claim(Day("2027-03-07"), TestOffer());
    EXPECT_TRUE(seventh.look);
    EXPECT_EQ(Prefs::GetInt(look, -1), 0);
    EXPECT_EQ(Coins(), 10 + 15 + 20 + 25 + 30 + 40 + 60);
}

TEST(DailyGiftTest, ADamagedStoredDateSaysSoAndStartsTheStreakAgain) {
    TestWorld world;
    Log::SetCapture(true);
    Log::SetEcho(false);
    Prefs::SetString(SaveKeys::DAILY_LAST_DATE, "2027-1x-04");
    Prefs::SetInt(SaveKeys::DAILY_STREAK_DAY, 5);
    const DailyGift::Result result = DailyGift::Claim(Day("2027-01-05"), TestOffer());
    EXPECT_EQ(result.step.kind, Kind::FIRST);
    EXPECT_EQ(Coins(), 10);
    EXPECT_EQ(Prefs::GetString(SaveKeys::DAILY_LAST_DATE), "2027-01-05");
    EXPECT_TRUE(Log::Contains("'2027-1x-04' is not a date"));
    // A streak day out of range reads as the nearest one.
    Prefs::SetInt(SaveKeys::DAILY_STREAK_DAY, 99);
    EXPECT_EQ(DailyGift::Claim(Day("2027-01-06"), TestOffer()).step.streakDay, 1);
    Log::SetEcho(true);
    Log::SetCapture(false);
}

TEST(DailyGiftTest, AGiftThatFailsToStoreIsNotPaid) {
    TestWorld world;
    // The transaction is stored whole or not at all: a throw inside leaves the day and the coins.
    Prefs::SetInt(SaveKeys::TOTAL_COIN, 5);
    EXPECT_THROW(Prefs::Transaction([&] {
                     DailyGift::Claim(Day("2027-01-04"), TestOffer());
                     throw std::runtime_error("disk");
                 }),
                 std::runtime_error);
    EXPECT_EQ(Coins(), 5);
    EXPECT_FALSE(DailyGift::LastDay());
}
