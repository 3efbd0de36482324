// The real executable killed (SIGKILL) in the middle of a day: at every write to its store and at
// seeded random moments. After each kill the store is whole, the game starts again, and nothing is
// lost, torn or doubled: coins never below 0, the day never back, a purchase whole or absent, the
// coins the day's candy board paid exactly its broken piggies' bursts.
// MAKEOVER_KILL_ROUNDS (the long run) repeats the random kills.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "tests/e2e/DayPlay.h"
#include "tests/e2e/GameRun.h"

namespace fs = std::filesystem;

namespace {
int Rounds(int fallback) {
    const char* rounds = std::getenv("MAKEOVER_KILL_ROUNDS");
    return rounds ? std::max(1, std::atoi(rounds)) : fallback;
}
}  // namespace

TEST(KillTest, KilledAtEveryStoreWriteOfADayNothingIsLostTornOrDoubled) {
    GameRun run;
    Left previous{1, kStartCoins, 0, false, false, false};
    int kills = 0;
    for (long n = 1; n < 500; ++n) {
        fs::remove_all(run.saveDir);
        SeedSave(run.saveDir);
        const Killed result = RunGame(run.folder, run.saveDir, kPlay, n);
        if (!result.killed) {
            // The play wrote fewer than n times: every write has had its kill.
            EXPECT_EQ(result.exitCode, 0);
            const Left done = CheckWhatIsLeft(run.folder, run.saveDir, "the whole play");
            EXPECT_EQ(done.day, 2);
            EXPECT_TRUE(done.candyWon);
            EXPECT_TRUE(done.bought);
            break;
        }
        ++kills;
        const Left left = CheckWhatIsLeft(run.folder, run.saveDir, fmt::format("killed at write {}", n));
        // A later kill never finds less done than an earlier one.
        EXPECT_GE(left.day, previous.day) << "write " << n;
        EXPECT_GE(left.candyWon, previous.candyWon) << "write " << n;
        EXPECT_GE(left.boardCoins, previous.boardCoins) << "write " << n;
        EXPECT_GE(left.bought, previous.bought) << "write " << n;
        previous = left;
        if (HasFailure()) break;
    }
    EXPECT_GE(kills, 10) << "the play writes too little to be worth killing";
    std::printf("killed at %d store writes\n", kills);
}

TEST(KillTest, KilledAtSeededRandomMomentsNothingIsLostTornOrDoubled) {
    GameRun run;
    const unsigned seed = 20261225;
    std::mt19937 random(seed);
    // The play takes about a second of real time headless.
    std::uniform_int_distribution<int> moment(20, 1200);
    const int rounds = Rounds(12);
    for (int i = 0; i < rounds; ++i) {
        fs::remove_all(run.saveDir);
        SeedSave(run.saveDir);
        const int ms = moment(random);
        RunGame(run.folder, run.saveDir, kPlay, 0, std::chrono::milliseconds(ms));
        CheckWhatIsLeft(run.folder, run.saveDir, fmt::format("seed {} kill {} after {} ms", seed, i, ms));
        if (HasFailure()) break;
    }
    std::printf("killed at %d random moments\n", rounds);
}
