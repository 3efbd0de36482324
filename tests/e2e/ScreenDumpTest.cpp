// The dump's screen, day, coins and followers through every screen of the game as shipped: a first
// run up to the first candy board, and a returning player's second day from the menu through the
// merge board, the stream and the day's dialogue back to the menu.
#include <gtest/gtest.h>

#include <vector>

#include "platform/store/SqliteStore.h"
#include "tests/e2e/DayPlay.h"
#include "tests/e2e/GameRun.h"

namespace {
// What to do, then what the dump shows.
struct Step {
    std::string commands;
    std::string screen;
    int day;
};

// Plays the steps with a dump after each and checks them; the dumps for further checks.
std::vector<nlohmann::json> PlaySteps(GameRun& run, const std::vector<Step>& steps) {
    std::string script;
    for (const auto& step : steps) script += step.commands + "dump\n";
    EXPECT_EQ(run.Play(script + "quit\n"), 0) << run.err;
    auto dumps = run.Dumps();
    EXPECT_EQ(dumps.size(), steps.size()) << run.out;
    for (size_t i = 0; i < steps.size() && i < dumps.size(); ++i) {
        EXPECT_EQ(dumps[i]["screen"], steps[i].screen) << "after step " << i << ":\n" << steps[i].commands;
        EXPECT_EQ(dumps[i]["day"], steps[i].day) << "after step " << i;
    }
    return dumps;
}

const std::string kNextLine = "tap Dialogue/DialogueCanvas/Holder\nwait 2.5\n";
}  // namespace

TEST(ScreenDumpTest, AFirstRunFromTheSplashToTheCandyBoard) {
    GameRun run;
    std::string intro;
    for (int i = 0; i < 5; ++i) intro += kNextLine;
    auto dumps = PlaySteps(
        run, {
                 {"wait 0.1\n", "splash", 1},
                 {"wait 3.15\n", "intro", 1},
                 {intro + "wait 1\n", "main_menu", 1},
                 {"tap Interface/MainMenu/MakeoverButton\nwait 2\n", "item_types", 1},
                 {"tap Interface/GameplayUI/ItemTypes/Viewport/Content/Type0\nwait 7\n", "candy", 1},
             });
    ASSERT_EQ(dumps.size(), 5u);
    EXPECT_EQ(dumps[2]["coins"], 0);
    EXPECT_EQ(dumps[2]["followers"], 100);
    EXPECT_EQ(dumps[4]["board"]["puzzle"], "candy");
}

TEST(ScreenDumpTest, ASecondDayFromTheMenuThroughTheStreamToTheNextDay) {
    GameRun run;
    {
        // The shirt and the shorts are opened; the room cleaning is left, on a board with a pair
        // of brooms (kinds by index = row * 6 + column: 1 STONE, 4 BROOM).
        SqliteStore store(run.saveDir);
        store.SetInt("IntroSequenceDone", 1);
        store.SetInt("qev_MakeOverCurrentLevel", 1);
        store.SetInt("level_1_index_0", 1);
        store.SetInt("level_1_index_1", 1);
        store.SetInt("MatchGameManager_TotalCoin", 40);
        store.SetInt("FOLLOWER_NUMBER", 150);
        store.SetString("DZLT_gridData", BroomPairBoard());
    }
    auto dumps = PlaySteps(
        run,
        {
            {"wait 4\n", "main_menu", 2},
            {"tap Interface/MainMenu/MakeoverButton\nwait 2\n", "item_types", 2},
            {"tap Interface/GameplayUI/Shortcuts/Look\nwait 0.5\ntap "
             "Interface/GameplayUI/Shortcuts/Look/Row/OpenShirt\nwait 1.5\n",
             "item_row", 2},
            {"tap Interface/GameplayUI/ItemRow/Slots/Viewport/Row/Slot0\nwait 2\ntap "
             "Interface/GameplayUI/DoneButton\nwait 2\n",
             "item_types", 2},
            {"tap Interface/GameplayUI/ItemTypes/Viewport/Content/Type2\nwait 5\n", "merge", 2},
            // The win cleans the room; its Done ends the day.
            {"drag_merge 1 1 4 1\nwait 10\ntap Interface/GameplayUI/DoneButton\nwait 4\n", "day_complete", 2},
            {"tap Interface/DayCompleteMenu/NextButton\nwait 1\n", "stream_menu", 3},
            {"tap Interface/StreamSelectionMenu/Panel/Entries/Entry0\nwait 2\n", "stream", 3},
            {"wait 6\n", "stream", 3},  // the result panel
            {"tap Stream/StreamCanvas/SuccessPanel/Box/Close\nwait 8\n", "dialogue", 3},
            {kNextLine + kNextLine + kNextLine, "main_menu", 3},
        });
    ASSERT_EQ(dumps.size(), 11u);
    EXPECT_EQ(dumps[0]["coins"], 40);
    EXPECT_EQ(dumps[0]["followers"], 150);
    EXPECT_EQ(dumps[4]["board"]["puzzle"], "merge");
    EXPECT_GT(dumps[10]["followers"].get<int>(), 150);
}
