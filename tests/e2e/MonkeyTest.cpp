// The seeded monkey on the real executable: random taps, drags and presses anywhere, the game's
// invariants checked after every event. MAKEOVER_MONKEY_SEED and MAKEOVER_MONKEY_EVENTS (the long
// run) choose the seed and the length; MAKEOVER_MONKEY_LED_EVENTS the length at each screen it is
// led to.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "platform/store/SqliteStore.h"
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

namespace {
// A returning player's save on a day (0 for the first), with the given item types of that day won;
// the room cleaning's board holds a pair of brooms.
void SeedDay(const std::filesystem::path& saveDir, int day, const std::vector<int>& won) {
    SqliteStore store(saveDir);
    store.SetInt("IntroSequenceDone", 1);
    store.SetInt("qev_MakeOverCurrentLevel", day);
    for (int type : won) store.SetInt(fmt::format("level_{}_index_{}", day, type), 1);
    store.SetInt("MatchGameManager_TotalCoin", 100);
    store.SetInt("FOLLOWER_NUMBER", 150);
    std::string cells;
    for (int i = 0; i < 36; ++i) cells += (i ? "," : "") + std::string(i == 7 || i == 10 ? "4" : "0");
    store.SetString("DZLT_gridData", "{\"allItems\":[" + cells + "],\"level\":0}");
}

const std::string kMenu = "wait 4\n";
const std::string kTypes = kMenu + "tap Interface/MainMenu/MakeoverButton\nwait 2\n";
std::string OpenType(int type) {
    return kTypes + fmt::format("tap Interface/GameplayUI/ItemTypes/Viewport/Content/Type{}\nwait 5\n", type);
}
// The room cleaning won with its brooms and the day ended.
const std::string kDayComplete =
    OpenType(2) + "drag_merge 1 1 4 1\nwait 10\ntap Interface/GameplayUI/DoneButton\nwait 4\n";
const std::string kStreamMenu = kDayComplete + "tap Interface/DayCompleteMenu/NextButton\nwait 1\n";
}  // namespace

// The monkey is led through real taps to each screen, then let loose there.
TEST(MonkeyTest, LedToEveryScreenKeepsEveryInvariant) {
    struct Leg {
        const char* name;
        int day;
        std::vector<int> won;
        std::string walk;
        const char* screen;
        const char* goal;  // the puzzle's goal kind, where it tells the puzzles apart
    };
    const Leg legs[] = {
        {"main menu", 1, {1}, kMenu, "main_menu", nullptr},
        {"item types", 1, {1}, kTypes, "item_types", nullptr},
        {"item picker",
         1,
         {1},
         kTypes + "tap Interface/GameplayUI/Shortcuts/Look\nwait 0.5\ntap "
                  "Interface/GameplayUI/Shortcuts/Look/Row/OpenShort\nwait 1.5\n",
         "item_row",
         nullptr},
        {"candy puzzle", 1, {1}, OpenType(0), "candy", "GREEN"},
        {"cleaning job: face", 0, {}, OpenType(0), "candy", "PINK"},
        {"cleaning job: clothes", 0, {}, OpenType(1), "candy", "BLUE"},
        {"cleaning job: room (merge puzzle)", 1, {1}, OpenType(2), "merge", "VACUME"},
        {"day complete", 1, {0, 1}, kDayComplete, "day_complete", nullptr},
        {"stream menu", 1, {0, 1}, kStreamMenu, "stream_menu", nullptr},
        {"stream",
         1,
         {0, 1},
         kStreamMenu + "tap Interface/StreamSelectionMenu/Panel/Entries/Entry0\nwait 2\n",
         "stream",
         nullptr},
    };
    const unsigned seed = static_cast<unsigned>(std::stoul(FromEnv("MAKEOVER_MONKEY_SEED", "1")));
    const std::string events = FromEnv("MAKEOVER_MONKEY_LED_EVENTS", "200");
    std::set<std::string> seen;
    for (size_t i = 0; i < std::size(legs); ++i) {
        const Leg& leg = legs[i];
        const unsigned legSeed = seed + static_cast<unsigned>(i);
        SCOPED_TRACE(fmt::format("led to the {}, monkey seed {}", leg.name, legSeed));
        GameRun run;
        SeedDay(run.saveDir, leg.day, leg.won);
        ASSERT_EQ(run.Play(leg.walk + fmt::format("dump\nmonkey {} {}\nquit\n", legSeed, events)), 0)
            << run.err.substr(std::min(run.err.size(), run.err.rfind("monkey")));
        const auto dumps = run.Dumps();
        ASSERT_EQ(dumps.size(), 1u);
        EXPECT_EQ(dumps[0]["screen"], leg.screen) << "the walk did not reach it";
        if (leg.goal) {
            EXPECT_EQ(dumps[0]["board"]["goal"]["kind"], leg.goal);
        }
        const std::string done =
            fmt::format("monkey seed {}: {} events, every invariant held; screens: ", legSeed, events);
        const auto line = run.out.find(done);
        ASSERT_NE(line, std::string::npos) << run.out;
        const std::string screens =
            run.out.substr(line + done.size(), run.out.find('\n', line) - line - done.size());
        for (size_t at = 0; at < screens.size();) {
            const size_t comma = std::min(screens.find(", ", at), screens.size());
            seen.insert(screens.substr(at, comma - at));
            at = comma + 2;
        }
        std::printf("led to the %s (%s): %s events, screens: %s\n", leg.name, leg.screen, events.c_str(),
                    screens.c_str());
    }
    std::string all;
    for (const auto& screen : seen) all += (all.empty() ? "" : ", ") + screen;
    std::printf("the monkey played on: %s\n", all.c_str());
}
