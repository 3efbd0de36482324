// The merge puzzle driven by script in the game as shipped: the second day's room cleaning, a
// board saved after an earlier merge, the box tapped and the goal merged by dragging.
#include <gtest/gtest.h>

#include <vector>

#include "platform/store/SqliteStore.h"
#include "tests/e2e/GameRun.h"

namespace {
// Kinds by index = row * 6 + column, row 0 at the bottom: 0 EMPTY, 1 STONE, 2 GLOVES, 4 BROOM.
std::vector<int> SavedBoard() {
    std::vector<int> cells(36, 0);
    for (int corner : {0, 5, 30, 35}) cells[corner] = 1;
    cells[7] = 4;   // (1, 1): dragged
    cells[10] = 4;  // (4, 1): the target
    cells[16] = 1;  // (4, 2): a stone straight above the target breaks
    cells[17] = 1;  // (5, 2): a diagonal one stays
    cells[20] = 2;  // (2, 3)
    return cells;
}

std::string Json(const std::vector<int>& cells, int level) {
    std::string s = "{\"allItems\":[";
    for (size_t i = 0; i < cells.size(); ++i) s += (i ? "," : "") + std::to_string(cells[i]);
    return s + "],\"level\":" + std::to_string(level) + "}";
}

// A returning player on day 2 with the shirt and the shorts opened: the room cleaning is left.
void SecondDayWithBoard(const GameRun& run) {
    SqliteStore store(run.saveDir);
    store.SetInt("IntroSequenceDone", 1);
    store.SetInt("qev_MakeOverCurrentLevel", 1);
    store.SetInt("level_1_index_0", 1);
    store.SetInt("level_1_index_1", 1);
    store.SetString("DZLT_gridData", Json(SavedBoard(), 0));
}

const char* kToTheBoard =
    "wait 4\ntap Interface/MainMenu/MakeoverButton\nwait 2\n"
    "tap Interface/GameplayUI/ItemTypes/Viewport/Content/Type2\nwait 5\n";

// cells[0] is the top row.
std::string At(const nlohmann::json& board, int column, int row) {
    return board["cells"][board["rows"].get<int>() - 1 - row][column];
}
}  // namespace

TEST(MergeScriptTest, TheBoxAndADragWinTheRoomCleaningAndTheBoardIsSaved) {
    GameRun run;
    SecondDayWithBoard(run);
    const std::string script = std::string(kToTheBoard) +
                               "dump\ntap_box\nwait 0.5\ndump\n"
                               "drag_merge 1 1 4 1\nwait 0.5\ndump\nwait 1.5\ndump\nquit\n";
    ASSERT_EQ(run.Play(script), 0) << run.err;
    auto dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 4u) << run.out;

    const auto& before = dumps[0]["board"];
    ASSERT_TRUE(before.is_object()) << dumps[0].dump();
    EXPECT_EQ(dumps[0]["screen"], "merge");
    EXPECT_EQ(before["puzzle"], "merge");
    EXPECT_EQ(At(before, 1, 1), "BROOM");
    EXPECT_EQ(At(before, 4, 2), "STONE");
    EXPECT_EQ(At(before, 2, 3), "GLOVES");
    EXPECT_EQ(before["goal"], nlohmann::json({{"kind", "VACUME"},
                                              {"tier", 3},
                                              {"bestKind", "BROOM"},
                                              {"bestTier", 2},
                                              {"reached", false},
                                              {"progress", 0.0}}));
    EXPECT_EQ(before["box"]["spawns"], "GLOVES");
    EXPECT_EQ(before["box"]["emptyCells"], 27);
    EXPECT_EQ(before["inputSeized"], false);

    // One tap drops one piece of the first tier.
    EXPECT_EQ(dumps[1]["board"]["box"]["emptyCells"], 26);

    const auto& after = dumps[2]["board"];
    EXPECT_EQ(At(after, 1, 1), "EMPTY");
    EXPECT_EQ(At(after, 4, 1), "VACUME");
    EXPECT_EQ(At(after, 4, 2), "EMPTY");
    EXPECT_EQ(At(after, 5, 2), "STONE");
    EXPECT_EQ(after["goal"]["reached"], true);
    EXPECT_EQ(after["goal"]["progress"], 1.0);
    EXPECT_EQ(after["level"], 2);
    // The win under way: the board leaves with input seized, still won.
    EXPECT_EQ(dumps[3]["screen"], "merge");
    EXPECT_EQ(dumps[3]["board"]["goal"]["reached"], true);
    EXPECT_EQ(dumps[3]["board"]["inputSeized"], true);

    // Saved as merged, with the box's piece and the goal's two tiers; the stone above is gone.
    std::vector<int> saved = SavedBoard();
    saved[7] = 0;
    saved[10] = 5;
    saved[16] = 0;
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            if (At(dumps[1]["board"], c, r) == "GLOVES" && saved[r * 6 + c] == 0) saved[r * 6 + c] = 2;
        }
    }
    SqliteStore store(run.saveDir);
    EXPECT_EQ(store.GetString("DZLT_gridData"), Json(saved, 2));
}

// The game quits between the goal merge and the unlocked-item banner; the next start finishes
// that win when the room cleaning is opened again, without another merge.
TEST(MergeScriptTest, AQuitBeforeTheWinsBannerFinishesTheWinOnTheNextStart) {
    GameRun run;
    SecondDayWithBoard(run);
    ASSERT_EQ(run.Play(std::string(kToTheBoard) + "drag_merge 1 1 4 1\nwait 0.3\nquit\n"), 0) << run.err;
    {
        SqliteStore store(run.saveDir);
        EXPECT_EQ(store.GetInt("level_1_index_2"), 0);
        EXPECT_EQ(store.GetInt("DZLT_mergeGoalMade"), 5);  // the vacuum, pending
    }
    ASSERT_EQ(run.Play(std::string(kToTheBoard) + "dump\nwait 6\ndump\nquit\n"), 0) << run.err;
    auto dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 2u) << run.out;
    EXPECT_EQ(dumps[0]["screen"], "merge");
    EXPECT_EQ(At(dumps[0]["board"], 4, 1), "VACUME");  // the board as it was saved
    EXPECT_EQ(dumps[0]["board"]["level"], 2);
    EXPECT_NE(dumps[1]["screen"], "merge") << dumps[1].dump();
    SqliteStore store(run.saveDir);
    EXPECT_EQ(store.GetInt("level_1_index_2"), 1);
    EXPECT_FALSE(store.HasKey("DZLT_mergeGoalMade"));
    EXPECT_NE(store.GetString("DZLT_gridData").find("\"level\":2}"), std::string::npos);  // raised once
}

// The goal's bar fills by a third with each merge on the way to the vacuum (gloves, cleaner,
// broom, vacuum); a merge of pieces past the goal leaves it.
TEST(MergeScriptTest, TheGoalBarFillsWithEachMergeTowardsTheGoal) {
    GameRun run;
    SecondDayWithBoard(run);
    std::vector<int> cells(36, 0);
    cells[6] = 2;   // (0, 1) gloves
    cells[8] = 2;   // (2, 1) gloves
    cells[10] = 3;  // (4, 1) cleaner
    cells[13] = 4;  // (1, 2) broom
    cells[24] = 6;  // (0, 4) bucket, a tier past the vacuum
    cells[27] = 6;  // (3, 4) bucket
    SqliteStore(run.saveDir).SetString("DZLT_gridData", Json(cells, 0));
    const std::string script = std::string(kToTheBoard) +
                               "dump\ndrag_merge 0 4 3 4\nwait 0.5\ndump\n"
                               "drag_merge 0 1 2 1\nwait 0.5\ndump\n"
                               "drag_merge 2 1 4 1\nwait 0.5\ndump\n"
                               "drag_merge 4 1 1 2\nwait 0.5\ndump\nquit\n";
    ASSERT_EQ(run.Play(script), 0) << run.err;
    auto dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 5u) << run.out;
    std::vector<double> bar;
    for (const auto& d : dumps) bar.push_back(d["board"]["goal"]["progress"].get<double>());
    EXPECT_EQ(bar, (std::vector<double>{0, 0, 0.33, 0.67, 1}));
    EXPECT_EQ(dumps[1]["board"]["cells"][1][3], "WASHING_MACHINE");  // the past-goal merge happened
}

TEST(MergeScriptTest, MergeCommandsSayWhyTheyCannotRun) {
    struct Case {
        std::string script, message;
    };
    const std::vector<Case> cases = {
        {"drag_merge 1 1 4 1\nquit\n", "line 1: drag_merge: no merge board is in play."},
        {"tap_box\nquit\n", "line 1: tap_box: no merge board with a box is in play."},
        {"drag_merge 1 x 4 1\n", "line 1: drag_merge: '1 x' is not a cell"},
        {"drag_merge 1 1 4\n", "line 1: drag_merge: expected C1 R1 C2 R2"},
        {std::string(kToTheBoard) + "drag_merge 1 1 6 0\nquit\n",
         "drag_merge: the merge board has no cell 6 0 (it is 6 x 6)."},
    };
    for (const auto& c : cases) {
        GameRun run;
        SecondDayWithBoard(run);
        EXPECT_EQ(run.Play(c.script), 1) << c.script;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.script << "\n" << run.err;
    }
}
