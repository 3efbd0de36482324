// The seeded monkey on the real executable: random taps, drags and presses anywhere, the game's
// invariants checked after every event. MAKEOVER_MONKEY_SEED and MAKEOVER_MONKEY_EVENTS (the long
// run) choose the seed and the length.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/e2e/GameRun.h"

namespace {
std::string FromEnv(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}
}  // namespace

TEST(MonkeyTest, RandomPlayKeepsEveryInvariant) {
    const std::string seed = FromEnv("MAKEOVER_MONKEY_SEED", "1");
    const std::string events = FromEnv("MAKEOVER_MONKEY_EVENTS", "2000");
    GameRun run;
    EXPECT_EQ(run.Play("monkey " + seed + " " + events + "\nquit\n"), 0)
        << run.err.substr(run.err.rfind("monkey"));
    EXPECT_NE(run.out.find("monkey seed " + seed + ": " + events + " events, every invariant held"),
              std::string::npos);
    const auto line = run.out.find("screens:");
    if (line != std::string::npos)
        std::printf("%s", run.out.substr(line, run.out.find('\n', line) - line + 1).c_str());
}

TEST(MonkeyTest, TheSameSeedPlaysTheSameGame) {
    std::string last[2];
    for (auto& dump : last) {
        GameRun run;
        ASSERT_EQ(run.Play("monkey 7 400\ndump\nquit\n"), 0) << run.err;
        const auto dumps = run.Dumps();
        ASSERT_EQ(dumps.size(), 1u);
        auto game = dumps[0];
        game.erase("frame");  // timings of this machine, not the game
        dump = game.dump();
    }
    EXPECT_EQ(last[0], last[1]);
}
