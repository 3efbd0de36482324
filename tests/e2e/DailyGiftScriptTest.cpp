// The daily gift through the real executable and scene: granted on the main menu once per local
// calendar day of the clock the run is given, never over a clock moved back, and neither doubled
// nor lost when the game is killed at any store write of it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/store/SqliteStore.h"
#include "tests/e2e/GameRun.h"

namespace {
constexpr int kStartCoins = 50;

void SeedReturningPlayer(GameRun& run) {
    SqliteStore store(run.saveDir);
    store.SetInt("IntroSequenceDone", 1);
    store.SetInt("MatchGameManager_TotalCoin", kStartCoins);
}

// The splash, then a look at the menu (and the gift, if one comes).
const char* kLook = "wait 5\ndump\n";
const char* kClose = "tap Interface/DailyGiftPanel/Window/Panel/Close\nwait 0.5\n";
}  // namespace

TEST(DailyGiftScriptTest, OneGiftADayWhateverTheClockDoes) {
    GameRun run;
    SeedReturningPlayer(run);
    const std::string script = std::string(kLook) + kClose + "clock 2027-01-05T09:00\nwait 1\ndump\n" +
                               kClose +                                    // the next day
                               "clock 2027-01-04T09:00\nwait 1\ndump\n" +  // back again
                               "clock 2027-01-05T23:59\nwait 1\ndump\n" +  // today, later
                               "wait 70\ndump\nquit\n";                    // past midnight
    ASSERT_EQ(run.Play(script, {"--clock", "2027-01-04T10:00"}), 0) << run.err;
    const auto dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 5u) << run.out;
    const int expectCoins[] = {kStartCoins + 10, kStartCoins + 25, kStartCoins + 25, kStartCoins + 25,
                               kStartCoins + 45};
    const char* expectScreen[] = {"daily_gift", "daily_gift", "main_menu", "main_menu", "daily_gift"};
    const int expectStreak[] = {1, 2, 2, 2, 3};
    for (size_t i = 0; i < dumps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(dumps[i]["coins"], expectCoins[i]);
        EXPECT_EQ(dumps[i]["screen"], expectScreen[i]);
        EXPECT_EQ(dumps[i]["daily"]["streakDay"], expectStreak[i]);
    }
    EXPECT_EQ(dumps[4]["daily"]["lastGift"], "2027-01-06");

    // A new start on a day already given brings nothing; without a clock (a plain scripted run)
    // nothing is granted at all.
    ASSERT_EQ(run.Play(std::string(kLook) + "quit\n", {"--clock", "2027-01-06T12:00"}), 0) << run.err;
    ASSERT_EQ(run.Play(std::string(kLook) + "quit\n"), 0) << run.err;
    EXPECT_EQ(run.Dumps().at(0)["screen"], "main_menu");
    EXPECT_EQ(run.Dumps().at(0)["coins"], kStartCoins + 45);
    EXPECT_EQ(run.Dumps().at(0)["daily"]["today"], nullptr);
}

TEST(DailyGiftScriptTest, AKillAtAnyWriteOfTheGiftPaysItOnceOrNotYet) {
    const std::vector<std::string> clock = {"--clock", "2027-01-04T10:00"};
    const std::string look = std::string(kLook) + "quit\n";
    const int kills = KillAtEveryStoreWrite(look, clock, SeedReturningPlayer, [&](GameRun& run) {
        // The next start (same day) shows the gift exactly once over both runs.
        ASSERT_EQ(run.Play(look, clock), 0) << run.err;
        const auto dumps = run.Dumps();
        ASSERT_EQ(dumps.size(), 1u);
        EXPECT_EQ(dumps[0]["coins"], kStartCoins + 10);
        EXPECT_EQ(dumps[0]["daily"]["streakDay"], 1);
        EXPECT_EQ(dumps[0]["daily"]["lastGift"], "2027-01-04");
    });
    // The gift writes its coins, its day and its streak day, and commits them.
    EXPECT_GE(kills, 4);
}
