/*
 * Plays the authored merge puzzle from its prefab in a hand-stepped world and checks the board,
 * the saved record and the count of wins. Puzzle builds the scene and stands in for the player:
 * drags are raised on the static MergeTouchIO events, box taps go straight to the box's handler.
 * Progress lives in Prefs, so a test that resumes must write its record before it constructs a
 * Puzzle, which has read it by the time its constructor returns. After that comes Init with the
 * goal, then about 3.6 s until the pieces exist and 1.1 s more until input is free.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "merge/GridData.h"
#include "merge/MergeBox.h"
#include "merge/MergeGameManager.h"
#include "merge/MergeGrid.h"
#include "merge/MergeItem.h"
#include "merge/MergeTouchIO.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/Prefab.h"
#include "platform/core/Instantiate.h"
#include "platform/input/PointerHandlers.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/Prefs.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/TestWorld.h"
#include "widgets/ObjectivePanel.h"

using MergeGame::GridCoordinates;
using MergeGame::GridData;
using MergeGame::MergeGameManager;
using MergeGame::MergeGrid;
using MergeGame::MergeItem;
using MergeGame::MergeTouchIO;

namespace {
constexpr MergeType E = MergeType::EMPTY, S = MergeType::STONE, G = MergeType::GLOVES, C = MergeType::CLEANER,
                    B = MergeType::BROOM, V = MergeType::VACUME;

// The authored merge puzzle placed in a scene with a goal banner; one per program run.
struct Puzzle {
    MergeGameManager* manager = nullptr;
    MergeGrid* grid = nullptr;
    ObjectivePanel* panel = nullptr;
    // Counts how often the win event fired, so a repeated win shows up as 2 and not just as
    // "done".
    int completed = 0;

    explicit Puzzle(TestWorld& w) {
        namespace fs = std::filesystem;
        AssetDatabase::Of(w.world()).SetRoots(fs::path(MAKEOVER_SOURCE_DIR) / "content",
                                              fs::path(MAKEOVER_BINARY_DIR) / "cooked");
        // The flag is static and outlives a world, so it is cleared here and again in the
        // destructor; a drag left open by one test would otherwise leak into the next.
        MergeTouchIO::hasSelection = false;
        GameObject* root = Instantiate(AssetDatabase::Of(w.world()).Load<Prefab>("templates/merge/puzzle"));
        manager = root->GetComponent<MergeGameManager>();
        grid = root->GetComponentInChildren<MergeGrid>();
        GameObject* banner = GameObject::New("Banner", nullptr, std::make_unique<RectTransform>());
        panel = banner->AddComponent<ObjectivePanel>();
        panel->StartPosition = {-1200, 0};
        panel->EndPosition = {1200, 0};
        manager->objectivepanel = panel;
        // As the day loop does: the win's part is stored with the unlock.
        manager->OnRequiredItemTargetComplete.Subscribe([this] {
            // The count goes up only after the store has returned. The handler holds this, so a
            // Puzzle must stay where it was built while the world steps.
            Prefs::Transaction([this] { manager->StoreWin(); });
            ++completed;
        });
        // One step lets the manager start with the banner already assigned; tests read Grid_data,
        // CurrentLevel and seizeInput right after construction.
        w.Step();
    }
    ~Puzzle() { MergeTouchIO::hasSelection = false; }

    MergeItem* At(int column, int row) const {
        return grid->GetDotAtCoordinate(
            GridCoordinates(static_cast<uint8_t>(column), static_cast<uint8_t>(row)));
    }
    // Order matters: the first DotSelected makes the dragged piece the head of the chain, the
    // second joins the target, and no DotUnselected follows, so the pair is still joined when
    // SelectionEnded resolves it. The merge is done on return, with the result in the cell of onto
    // and from emptied. seizeInput is not consulted here.
    void Drag(MergeItem* from, MergeItem* onto) const {
        MergeTouchIO::hasSelection = true;
        MergeTouchIO::SelectionStarted.Invoke(from);
        MergeTouchIO::DotSelected.Invoke(from);
        MergeTouchIO::DotSelected.Invoke(onto);
        MergeTouchIO::hasSelection = false;
        MergeTouchIO::SelectionEnded.Invoke();
    }
    void TapBox() const {
        PointerEventData press;
        grid->startPosition->GetComponent<MergeGame::MergeBox>()->OnPointerPress(press);
    }
    // Lists the cells in grid order, empty ones included as EMPTY, so a laid-out board gives 36
    // entries; before that the list is empty.
    std::vector<MergeType> Kinds() const {
        std::vector<MergeType> out;
        for (const auto& item : grid->AllMergeItems) out.push_back(item->MergeType());
        return out;
    }
    // Compares cell by cell and returns the new kind of each changed one: {G, E} against {G, G}
    // gives {G}. A cell that was emptied would be reported as EMPTY. before must be at least as
    // long as after, since it is indexed by the same i.
    static std::vector<MergeType> Added(std::vector<MergeType> before, const std::vector<MergeType>& after) {
        std::vector<MergeType> out;
        for (size_t i = 0; i < after.size(); ++i) {
            if (before[i] != after[i]) out.push_back(after[i]);
        }
        return out;
    }
};

// The parse result is ignored, so a missing record still yields a GridData; callers have to check
// its contents.
GridData Stored() {
    GridData data;
    GridData::FromJson(Prefs::GetString("DZLT_gridData", ""), data, "DZLT_gridData");
    return data;
}

// The first authored board, bottom row first: two gloves, then one piece of every tier up to the monitor.
constexpr MergeType BU = MergeType::BUCKET, W = MergeType::WASHING_MACHINE, CH = MergeType::CHAIR,
                    L = MergeType::LAMP, CL = MergeType::CLOTHES, WD = MergeType::WEARDROBE,
                    F = MergeType::FRIDGE, D = MergeType::DRESSER, SO = MergeType::SOFA,
                    DS = MergeType::DOUBLE_SOFA, M = MergeType::MONITOR;
// A cell's index is row * 6 + column: entry 2 is the gloves at (2, 0), entry 7 the cleaner at (1,
// 1).
const std::vector<MergeType> kLevelOne = {
    S, E,  G,  E,  B,  E,   //
    E, C,  E,  V,  E,  BU,  //
    W, E,  CH, E,  S,  E,   //
    E, L,  E,  CL, E,  WD,  //
    F, E,  D,  S,  SO, E,   //
    E, DS, E,  M,  E,  G,
};
}  // namespace

TEST(MergePuzzleTest, PlayedFromTheFirstBoardToTheGoalThenResumedAfterARestart) {
    // Carries the record from the first world to the second by hand, so the resumed game depends
    // on this text alone.
    std::string saved;
    {
        TestWorld w;
        Puzzle p(w);
        EXPECT_TRUE(p.manager->seizeInput);
        EXPECT_TRUE(p.manager->wasGridInitialized);
        p.manager->Init(B);
        EXPECT_EQ(p.manager->CurrentTargetItem->sprite, p.manager->selectedTheme->GetSpriteForType(B));
        // Brackets the moment of layout: nothing at 3.4 s after Init, the full board at 3.6 s.
        w.Step(3.4f);
        EXPECT_TRUE(p.grid->AllMergeItems.empty());  // the goal banner is still up
        w.Step(0.2f);
        ASSERT_EQ(p.Kinds(), kLevelOne);
        EXPECT_TRUE(p.manager->seizeInput);  // while the board slides in
        w.Step(1.1f);
        EXPECT_FALSE(p.manager->seizeInput);

        // The broom already on the board does not win.
        w.Step(2);
        EXPECT_EQ(p.completed, 0);

        // The box drops a second pair of gloves; the two make a cleaner.
        std::vector<MergeType> before = p.Kinds();
        p.TapBox();
        w.Step(0.5f);
        EXPECT_EQ(Puzzle::Added(before, p.Kinds()), std::vector<MergeType>{G});
        MergeItem* dropped = nullptr;
        // The test does not assume which empty cell the box picks, so it looks for the one that
        // changed.
        for (size_t i = 0; i < before.size(); ++i) {
            if (before[i] != p.Kinds()[i]) dropped = p.grid->AllMergeItems[i].Get();
        }
        ASSERT_NE(dropped, nullptr);
        p.Drag(dropped, p.At(2, 0));
        EXPECT_EQ(p.At(2, 0)->MergeType(), C);
        EXPECT_EQ(dropped->MergeType(), E);
        EXPECT_EQ(Stored().level, 0);
        EXPECT_EQ(Stored().allItems, p.Kinds());
        w.Step(0.5f);

        // Two cleaners make the goal's broom.
        p.Drag(p.At(1, 1), p.At(2, 0));
        EXPECT_EQ(p.At(2, 0)->MergeType(), B);
        // A goal raises the level by two places, from 0 to 2, which takes the box from gloves past
        // cleaners to brooms.
        EXPECT_EQ(p.manager->CurrentLevel, 2);
        EXPECT_EQ(Stored().level, 2);
        const std::vector<MergeType> board = p.Kinds();
        EXPECT_EQ(Stored().allItems, board);
        // The mark is stored at the merge itself, while completed is still 0, so that a restart
        // before the unlock can finish the win.
        EXPECT_EQ(Prefs::GetInt(MergeGameManager::GOAL_MADE, -1), static_cast<int>(B));  // the win pending

        // After the goal the box drops brooms; that piece is not saved.
        before = p.Kinds();
        p.TapBox();
        w.Step(0.5f);
        EXPECT_EQ(Puzzle::Added(before, p.Kinds()), std::vector<MergeType>{B});
        EXPECT_EQ(Stored().allItems, board);

        w.Step(0.8f);  // 1.3 s after the goal merge
        EXPECT_TRUE(p.manager->seizeInput);
        EXPECT_EQ(p.completed, 0);
        w.Step(3.6f);  // the board leaves, the unlocked-item banner runs
        EXPECT_EQ(p.completed, 1);
        EXPECT_EQ(p.grid->transform()->parent()->position().y,
                  p.manager->OutOfCameraPosition->transform()->position().y);
        // Extra time in which a second completion would show.
        w.Step(2);
        EXPECT_EQ(p.completed, 1);
        EXPECT_FALSE(Prefs::HasKey(MergeGameManager::GOAL_MADE));
        saved = Prefs::GetString("DZLT_gridData", "");
    }
    {
        TestWorld w;
        Prefs::SetString("DZLT_gridData", saved);
        Puzzle p(w);
        EXPECT_EQ(p.manager->CurrentLevel, 2);
        GridData stored;
        ASSERT_TRUE(GridData::FromJson(saved, stored, "saved"));
        // A goal other than the saved one, so the brooms dropped below can only come from the
        // stored level 2.
        p.manager->Init(V);
        w.Step(3.6f);
        EXPECT_EQ(p.Kinds(), stored.allItems);
        w.Step(1.1f);
        std::vector<MergeType> before = p.Kinds();
        p.TapBox();
        w.Step(0.5f);
        EXPECT_EQ(Puzzle::Added(before, p.Kinds()), std::vector<MergeType>{B});
    }
}

// The level has to stay 2 in both cases: the goal merge already raised it before the restart, and
// finishing the win must not add two more.
TEST(MergePuzzleTest, ARestartBeforeTheUnlockIsStoredFinishesThatWinOnceWithoutRaisingTheTierAgain) {
    // As a goal merge of the broom leaves the store: the board with the piece at tier 2, the win pending.
    GridData made;
    made.level = 2;
    made.allItems = kLevelOne;
    made.allItems[2] = B;
    struct Case {
        const char* what;
        MergeType goal;
        int completed;
    };
    // The stored mark names the broom. Init with the broom matches it and completes once; Init
    // with the vacuum does not, so the mark is dropped without a win.
    for (Case c : {Case{"the same goal opened again", B, 1}, Case{"another goal: the mark is stale", V, 0}}) {
        TestWorld w;
        Prefs::SetString("DZLT_gridData", made.ToJson());
        Prefs::SetInt(MergeGameManager::GOAL_MADE, static_cast<int>(B));
        Puzzle p(w);
        p.manager->Init(c.goal);
        w.Step(3.6f);  // the goal banner, then the board comes in
        EXPECT_EQ(p.Kinds(), made.allItems) << c.what;
        w.Step(8);
        EXPECT_EQ(p.completed, c.completed) << c.what;
        EXPECT_FALSE(Prefs::HasKey(MergeGameManager::GOAL_MADE)) << c.what;
        EXPECT_EQ(p.manager->CurrentLevel, 2) << c.what;
        EXPECT_EQ(Stored().level, 2) << c.what;
    }
}

TEST(MergePuzzleTest, BoxTierRisesTwoPlacesPerGoalAndStopsAtTheLast) {
    struct Case {
        int level;
        int clamped;
        MergeType tier;
    };
    TestWorld w;
    Puzzle p(w);
    // Four kinds make 3 the last valid level. Level 6 gives the tier at 3, and CurrentLevel itself
    // then reads 3, so the excess is not kept.
    p.manager->AllTypesInSequence = {G, C, B, V};
    for (Case c : {Case{0, 0, G}, Case{2, 2, B}, Case{3, 3, V}, Case{6, 3, V}}) {
        p.manager->CurrentLevel = c.level;
        EXPECT_EQ(p.manager->GetMinimumType(), c.tier) << c.level;
        EXPECT_EQ(p.manager->CurrentLevel, c.clamped) << c.level;
    }
}

TEST(MergePuzzleTest, GoalOfAnEmptyKindHasNoPictureAndNeverCompletes) {
    TestWorld w;
    Puzzle p(w);
    p.manager->Init(E);
    EXPECT_EQ(p.manager->GetCurrentRequiredItem().sprite, nullptr);
    EXPECT_EQ(p.manager->CurrentTargetItem->sprite, nullptr);
    w.Step(5);
    // The cell at (4, 1) is empty, so the drag ends on the very kind set as the goal, and that
    // must not count as reaching it.
    p.Drag(p.At(2, 0), p.At(4, 1));
    w.Step(6);
    EXPECT_EQ(p.completed, 0);
    EXPECT_FALSE(p.manager->seizeInput);
}

TEST(MergePuzzleTest, SavedTextThatDoesNotParseLaysOutTheFirstBoard) {
    TestWorld w;
    // The array is cut off, so parsing fails: no Grid_data, a log entry naming the key, and the
    // authored board instead.
    Prefs::SetString("DZLT_gridData", "{\"allItems\":[2,");
    Puzzle p(w);
    EXPECT_FALSE(p.manager->Grid_data.has_value());
    EXPECT_TRUE(Log::Contains("DZLT_gridData"));
    p.manager->Init(B);
    w.Step(3.6f);
    EXPECT_EQ(p.Kinds(), kLevelOne);
}

TEST(MergePuzzleTest, ShortSavedRecordKeepsDefaults) {
    TestWorld w;
    // Two gloves and no level: the record still counts as present, with the level at its default
    // 0.
    Prefs::SetString("DZLT_gridData", "{\"allItems\":[2,2]}");
    Puzzle p(w);
    ASSERT_TRUE(p.manager->Grid_data.has_value());
    EXPECT_EQ(p.manager->CurrentLevel, 0);
    EXPECT_TRUE(Log::Contains("No Null ", LogLevel::Debug));
    p.manager->Init(C);
    w.Step(3.6f);
    // A saved list shorter than the board leaves the rest of the cells empty.
    std::vector<MergeType> expected(36, E);
    expected[0] = expected[1] = G;
    EXPECT_EQ(p.Kinds(), expected);
    w.Step(1.1f);
    // Two gloves make the cleaner set as the goal, so a board filled from a short record can still
    // be won.
    p.Drag(p.At(0, 0), p.At(1, 0));
    w.Step(1.3f);
    EXPECT_TRUE(Log::Contains("OnTargetComplete", LogLevel::Debug));
}

TEST(MergePuzzleTest, SecondGoalMergeWhileTheWinIsPendingCountsOnce) {
    TestWorld w;
    // Two pairs of gloves, each able to make the goal's cleaner on its own.
    Prefs::SetString("DZLT_gridData", "{\"allItems\":[2,2,2,2],\"level\":0}");
    Puzzle p(w);
    p.manager->Init(C);
    w.Step(4.7f);
    ASSERT_FALSE(p.manager->seizeInput);
    p.Drag(p.At(0, 0), p.At(1, 0));
    w.Step(0.5f);
    // Comes 0.5 s after the first goal merge, before that win has completed. The level must stay 2
    // rather than reach 4.
    p.Drag(p.At(2, 0), p.At(3, 0));
    EXPECT_EQ(p.manager->CurrentLevel, 2);
    // The board is still saved after the second merge.
    std::vector<MergeType> board = Stored().allItems;
    // Stops the test here if the list is short, as the next check reads its first four entries.
    // The record was loaded with 4 cells but is saved with all 36.
    ASSERT_EQ(board.size(), 36u);
    EXPECT_EQ(std::vector<MergeType>(board.begin(), board.begin() + 4), (std::vector<MergeType>{E, C, E, C}));
    EXPECT_EQ(Stored().level, 2);
    w.Step(8);
    EXPECT_EQ(p.completed, 1);
}
