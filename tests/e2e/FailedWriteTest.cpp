// The real executable when one store write fails, as on a full disk, at each write of a day in turn
// (MAKEOVER_STORE_FAIL_AT_WRITE=N, read only by the store; the commits of the day's transactions
// among them). The game plays on to the same end as an unfailed play, with every change whole in
// memory, says once that progress cannot be saved, and stores no half of any change.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/e2e/DayPlay.h"
#include "tests/e2e/GameRun.h"

namespace fs = std::filesystem;

namespace {
std::string Read(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What the player sees at the end of the play: the last dump's day, coins, followers and screen.
nlohmann::json Seen(const fs::path& folder) {
    std::ifstream out(folder / "out.txt");
    std::string line, dump;
    while (std::getline(out, line)) {
        if (line.starts_with("{\"time\"")) dump = line;
    }
    const auto json = nlohmann::json::parse(dump, nullptr, false);
    if (json.is_discarded()) return {};
    return {{"day", json["day"]},
            {"coins", json["coins"]},
            {"followers", json["followers"]},
            {"screen", json["screen"]}};
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}
}  // namespace

TEST(FailedWriteTest, AWriteFailingAtEachPointOfADayIsNeverSeenHalfAndNeverStoredHalf) {
    GameRun run;
    std::string play = kPlay;
    play.insert(play.rfind("quit\n"), "dump\n");
    SeedSave(run.saveDir);
    ASSERT_EQ(RunGame(run.folder, run.saveDir, play, 0).exitCode, 0);
    const nlohmann::json unfailed = Seen(run.folder);
    ASSERT_FALSE(unfailed.is_null());

    int failures = 0;
    for (long n = 1; n < 500; ++n) {
        SCOPED_TRACE(fmt::format("write {} failed", n));
        fs::remove_all(run.saveDir);
        SeedSave(run.saveDir);
        const Killed result = RunGame(run.folder, run.saveDir, play, n, std::chrono::milliseconds::zero(),
                                      "MAKEOVER_STORE_FAIL_AT_WRITE");
        const std::string err = Read(run.folder / "err.txt");
        EXPECT_EQ(result.exitCode, 0) << err;
        // The game plays on to the same end: no win lost, no item free, the day moved on.
        EXPECT_EQ(Seen(run.folder), unfailed);
        if (Count(err, "Progress cannot be saved.") == 0) break;  // the play wrote fewer than n times
        ++failures;
        EXPECT_EQ(Count(err, "Progress cannot be saved."), 1u) << err;
        EXPECT_NE(err.find("(injected)"), std::string::npos) << err;
        // Stored: each change whole or absent, and the game starts on it.
        CheckWhatIsLeft(run.folder, run.saveDir, fmt::format("write {} failed", n));
        if (HasFailure()) break;
    }
    EXPECT_GE(failures, 10) << "the play writes too little to be worth failing";
    std::printf("failed at %d store writes\n", failures);
}
