// The candy puzzle's manager: refill colours, coins, the goal counter and the win, starting a
// puzzle with its board laid out once per day.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <set>

#include "core/SaveKeys.h"
#include "core/Wallet.h"
#include "platform/core/Instantiate.h"
#include "platform/store/Prefs.h"
#include "tests/candy/PuzzleFixture.h"

using Dazzlet::MatchGameManager;

namespace {
// Takes the puzzle manager through its cycle in simulated time: a day's Init sets the goal and
// lays out a board, the counter fills up to the goal, and the win slides the board out before it
// is reported. Earned coins stay pending until they are stored, while spent ones leave the saved
// total at once. The saved total lives in Prefs, and the manager's Instance and the selection
// events are static, so they are not tied to one scene. Log lines are counted by exact text, which
// shows how often a step ran.
int Lines(const std::string& text) {
    int n = 0;
    for (const LogLine& line : Log::Captured()) n += line.text == text;
    return n;
}
}  // namespace

TEST(MatchGameManagerTest, RefillColoursFollowTheNumberOfEmptiedCells) {
    PuzzleFixture f;
    f.Goal(DotType::PINK, 10);
    // The goal colour is listed twice, so an even draw picks it 2 times in 7 instead of 1 in 6.
    const std::vector<DotType> all = {DotType::BLUE,   DotType::GREEN, DotType::ORANGE, DotType::PINK,
                                      DotType::PURPLE, DotType::RED,   DotType::PINK};
    // The colours are drawn at random, so one round could pass by luck; forty make a stray kind or
    // a repeated goal colour likely to show.
    for (int round = 0; round < 40; ++round) {
        f.manager->ClearSpawnablesList();
        // Two emptied cells leave a single random candy colour, four give the goal colour first
        // and then a different one, and five open the full list. The list is cleared before each
        // call because the call appends.
        f.manager->SetSpawnablesByEmptyDotsNumber(2, 3);
        ASSERT_EQ(f.manager->SpawnableDotTypes.size(), 1u);
        const int kind = static_cast<int>(f.manager->SpawnableDotTypes[0]);
        EXPECT_TRUE(kind >= 1 && kind <= 6) << kind;

        f.manager->ClearSpawnablesList();
        f.manager->SetSpawnablesByEmptyDotsNumber(4, 3);
        ASSERT_EQ(f.manager->SpawnableDotTypes.size(), 2u);
        EXPECT_EQ(f.manager->SpawnableDotTypes[0], DotType::PINK);
        const int other = static_cast<int>(f.manager->SpawnableDotTypes[1]);
        EXPECT_TRUE(other >= 1 && other <= 6 && other != static_cast<int>(DotType::PINK)) << other;

        f.manager->ClearSpawnablesList();
        f.manager->SetSpawnablesByEmptyDotsNumber(5, 3);
        EXPECT_EQ(f.manager->SpawnableDotTypes, all);
    }
    // The list grows until the refill empties it.
    f.manager->SetSpawnablesByEmptyDotsNumber(1, 3);
    // Seven entries are left from the last round and one more is added.
    EXPECT_EQ(f.manager->SpawnableDotTypes.size(), 8u);
    std::set<DotType> drawn;
    // All six colours are in the list, and 200 draws make it very unlikely that one never turns
    // up.
    for (int i = 0; i < 200; ++i) drawn.insert(f.manager->GetReasonableDotType());
    EXPECT_GE(drawn.size(), 6u);
}

TEST(MatchGameManagerTest, CoinsAreSavedAndTheCounterFollows) {
    PuzzleFixture f;
    EXPECT_EQ(f.manager->TotalCoinAmount(), 0);
    EXPECT_EQ(f.coinCounter->CoinText->text, "0");
    std::vector<std::pair<int, int>> down;
    f.manager->OnCoinDecrease.Subscribe([&](int amount, int total) { down.emplace_back(amount, total); });

    Prefs::SetInt("MatchGameManager_TotalCoin", 100);
    f.manager->SubtractCoin(30);
    EXPECT_EQ(Prefs::GetInt("MatchGameManager_TotalCoin"), 70);
    EXPECT_EQ(down, (std::vector<std::pair<int, int>>{{30, 70}}));
    EXPECT_EQ(f.coinCounter->CoinText->text, "70");
    // A piggy's burst is stored with the chain that broke it; the counter follows the landings.
    f.manager->BreakPiggy(vec3(0));
    f.manager->StoreBoard();
    EXPECT_EQ(f.manager->TotalCoin(), 95);
    EXPECT_EQ(f.manager->TotalCoinAmount(), 70);
    f.w.Step(3);
    EXPECT_EQ(f.coinCounter->CoinText->text, "95");
    f.manager->IncreamentCoin(5);  // a stray landing adds nothing
    EXPECT_EQ(f.manager->TotalCoinAmount(), 95);
    EXPECT_EQ(f.manager->TotalCoin(), 95);
}

TEST(MatchGameManagerTest, CoinsStayBetweenZeroAndTheTop) {
    struct Case {
        int stored;
        int earned;
        int spent;
        int total;
    };
    const Case cases[] = {
        {INT_MAX, 40, 0, INT_MAX}, {INT_MAX - 10, 40, 0, INT_MAX}, {10, 0, 40, 0},
        {5, 0, INT_MAX, 0},        {INT_MAX, 0, -40, INT_MAX},     {10, INT_MIN, 0, 0},
    };
    for (const Case& c : cases) {
        PuzzleFixture f;
        Prefs::SetInt("MatchGameManager_TotalCoin", c.stored);
        if (c.earned) Wallet::Pay(c.earned);
        if (c.spent) f.manager->SubtractCoin(c.spent);
        EXPECT_EQ(f.manager->TotalCoin(), c.total) << c.stored << " +" << c.earned << " -" << c.spent;
    }
}

TEST(MatchGameManagerTest, FullCounterCelebratesThenSlidesTheBoardOutAndReportsAfterTheBanner) {
    PuzzleFixture f;
    int won = 0;
    f.manager->OnRequiredItemTargetComplete.Subscribe([&] { ++won; });
    // The board has to be in view first, or the slide out after the win could not be seen in its
    // position.
    f.manager->ShowPuzzleBoard(true, {}, 0);
    f.w.Step();
    f.Goal(DotType::BLUE, 10);
    EXPECT_EQ(f.counter->FillAmountText->text, "0 / 10");
    EXPECT_FLOAT_EQ(f.counter->ProgressIndicator->fillAmount, 0);
    EXPECT_EQ(f.counter->CandyImage->sprite, f.manager->selectedTheme->GetSpriteForType(DotType::BLUE));

    // Nine of ten must not start the celebration; only the call that reaches the goal does.
    for (int i = 0; i < 9; ++i) f.counter->IncreamentAmount();
    EXPECT_FALSE(f.manager->Confetti->IsPlaying());
    f.counter->IncreamentAmount();
    f.counter->IncreamentAmount();  // after the goal: not counted
    EXPECT_EQ(f.counter->currentAmount, 10);
    EXPECT_EQ(f.counter->FillAmountText->text, "10 / 10");
    EXPECT_FLOAT_EQ(f.counter->ProgressIndicator->fillAmount, 1);
    EXPECT_TRUE(f.manager->Confetti->IsPlaying());
    // Input is seized in the same call that reaches the goal, long before the win is reported.
    EXPECT_TRUE(f.manager->seizeInput);

    // Counted from the tenth candy, the board is still in place at 1.2 s, out of view at 2.3 s,
    // the win is unreported at 4.5 s and reported by 4.9 s.
    f.w.Step(1.2f);
    EXPECT_FLOAT_EQ(f.board->transform()->localPosition().y, 0);  // still in view
    f.w.Step(1.1f);
    EXPECT_NEAR(f.board->transform()->localPosition().y, -20, 1e-3);
    EXPECT_EQ(f.panel->Item->sprite, f.counter->GetItemSprite());
    f.w.Step(2.2f);
    EXPECT_EQ(won, 0);  // the banner is still out
    f.w.Step(0.4f);
    // Exactly one report, although the counter was called once more after the goal.
    EXPECT_EQ(won, 1);
}

TEST(MatchGameManagerTest, BoardIsLaidOutOncePerDayFromThatDaysLayout) {
    PuzzleFixture f;
    for (int i = 1; i <= 2; ++i) {
        f.manager->AllLevels.push_back(
            f.Load<Match3Editor::M3LevelData>("levels/candy/level_0" + std::to_string(i)));
    }
    std::vector<std::shared_ptr<Match3Editor::M3LevelData>> laid;
    f.manager->OnMatchGridInitialised.Subscribe([&](auto level) { laid.push_back(level); });

    struct Step {
        int day;
        size_t layouts;  // laid so far
        int shown;       // layout index last laid
    };
    // Repeating day 0 lays nothing new. Day 5 lies past the two layouts and gets the first one,
    // not 5 % 2 = 1.
    for (Step s : {Step{0, 1, 0}, Step{0, 1, 0}, Step{1, 2, 1}, Step{5, 3, 0}}) {
        f.manager->Init(DotType::RED, 4, f.Load<Sprite>("art/ui/lock"), s.day);
        EXPECT_TRUE(
            Log::Contains("  MatchGameManager : dayIndex : " + std::to_string(s.day), LogLevel::Debug));
        EXPECT_FALSE(f.manager->stopTutorial);
        f.w.Step(3.6f);  // the goal banner
        EXPECT_EQ(f.counter->FillAmountText->text, "0 / 4") << s.day;
        EXPECT_EQ(laid.size(), s.layouts) << s.day;
        // Compares pointers, so listeners must receive the very record held in AllLevels.
        EXPECT_EQ(laid.back(), f.manager->AllLevels[static_cast<size_t>(s.shown)]) << s.day;
        f.w.Step(1.1f);  // the board slides in
        EXPECT_NEAR(f.board->transform()->localPosition().y, 0, 1e-3);
    }
    // The day is remembered, not the layout index, which was 0 for day 5.
    EXPECT_EQ(f.manager->LastBoardIndex, 5);
    EXPECT_EQ(Lines("  InitialiseGrid : LastBoardIndex : 0"), 2);
}

TEST(MatchGameManagerTest, SceneStartHidesTheBoardAndCounterAndPlaysTheMusic) {
    PuzzleFixture f;
    EXPECT_NEAR(f.board->transform()->localPosition().y, -20, 1e-3);
    auto* rect = dynamic_cast<RectTransform*>(f.counter->transform());
    EXPECT_EQ(rect->anchoredPosition(), f.counter->OutPos);
    // The fixture's first frame started everything; the music is the only sound so far.
    ASSERT_EQ(f.Count("sounds/bgmusic"), 1);
    EXPECT_FLOAT_EQ(f.sound.plays()[0].volume, 0.3f);
    EXPECT_TRUE(f.sound.plays()[0].loop);

    // Nobody listening: nothing happens.
    auto* lone = GameObject::New("Lone")->AddComponent<MatchGameManager>();
    // This manager has a layout to lay out but no subscriber, so InitialiseGrid must cope with an
    // event nobody hears.
    lone->AllLevels.push_back(f.Load<Match3Editor::M3LevelData>("levels/candy/level_01"));
    lone->InitialiseGrid(0);
    // A second manager does not take over Instance from the first.
    EXPECT_EQ(MatchGameManager::Instance.Get(), f.manager);
}

TEST(MatchGameManagerTest, PuzzleTemplateHoldsAWorkingBoardForEveryDay) {
    namespace fs = std::filesystem;
    TestWorld w;
    AssetDatabase::Of(w.world()).SetRoots(fs::path(MAKEOVER_SOURCE_DIR) / "content",
                                          fs::path(MAKEOVER_BINARY_DIR) / "cooked");
    // Statics outlive a test's world, so an earlier test's manager and listeners are dropped
    // before the template is created. A manager still held in Instance could keep the new one from
    // taking its place.
    MatchGameManager::Instance.Reset();
    Dazzlet::DotTouchIO::SelectionStarted.Clear();
    Dazzlet::DotTouchIO::SelectionEnded.Clear();
    GameObject* root = Instantiate(AssetDatabase::Of(w.world()).Load<Prefab>("templates/candy/puzzle"));
    ASSERT_NE(root, nullptr);
    w.Step();
    MatchGameManager* manager = MatchGameManager::Instance.Get();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->AllLevels.size(), 8u);
    ASSERT_EQ(manager->ParticleSprites.size(), 8u);
    ASSERT_TRUE(manager->m_PuzzleBoard && manager->TutHand && manager->Confetti);
    EXPECT_FALSE(manager->Confetti->IsPlaying());
    EXPECT_NEAR(manager->m_PuzzleBoard->transform()->position().y, -14, 1e-3);  // hidden at start

    auto* grid = root->GetComponentInChildren<Dazzlet::DotsGrid>();
    // Each day differs from the one before, so each call lays a new board. Going straight to
    // InitialiseGrid skips the goal banner.
    for (int day = 0; day < 6; ++day) {
        manager->InitialiseGrid(day);
        w.Step(1.5f);
        const auto& level = manager->AllLevels[static_cast<size_t>(day)];
        ASSERT_EQ(grid->dots.size(), static_cast<size_t>(level->ROW * level->COL)) << day;
        for (size_t i = 0; i < grid->dots.size(); ++i) {
            // EMPTY entries get a random kind, so only cells with a named kind can be compared.
            if (level->types[i].myType != DotType::EMPTY) {
                EXPECT_EQ(grid->dots[i]->dotType(), level->types[i].myType) << day << " " << i;
            }
        }
    }
    // Covers the whole run: a layout of the wrong length, for one, is logged with "Failed" while
    // the board still fills up.
    EXPECT_FALSE(Log::Contains("Failed"));
}

namespace {
// Bottom row first: a chain of the two blues breaks the piggy above them and hits the crate beside.
//   G O R
//   R $ O
//   B B K
std::shared_ptr<Match3Editor::M3LevelData> PiggyBoard() {
    using D = DotType;
    return PuzzleFixture::Layout(
        3, 3, {D::BLUE, D::BLUE, D::BREAKABLE, D::RED, D::PIGGY, D::ORANGE, D::GREEN, D::ORANGE, D::RED});
}
Dazzlet::CandyBoardData Saved() {
    Dazzlet::CandyBoardData board;
    EXPECT_TRUE(
        Dazzlet::CandyBoardData::FromJson(Prefs::GetString(SaveKeys::CANDY_BOARD, ""), board, "board"));
    return board;
}
}  // namespace

TEST(MatchGameManagerTest, TheDaysBoardIsStoredWithEveryChainAndLaidOutAgainAsItStands) {
    PuzzleFixture f;
    f.manager->AllLevels = {PiggyBoard()};
    int laidAfresh = 0;
    f.manager->OnMatchGridInitialised.Subscribe([&](auto) { ++laidAfresh; });
    // The hair's puzzle, to collect three blues.
    const PuzzleGoal hair{DotType::BLUE, 3, MergeType::EMPTY, f.Load<Sprite>("art/ui/lock"), 0,
                          ItemType::HAIR};
    f.manager->StartPuzzle(hair);
    f.w.Step(5);
    ASSERT_EQ(laidAfresh, 1);
    EXPECT_FALSE(Prefs::HasKey(SaveKeys::CANDY_BOARD));  // the authored layout is the day's board

    f.Drag({f.At(0, 0), f.At(1, 0)});
    // The chain's board and the piggy's coins are stored at the release, before any coin lands.
    Dazzlet::CandyBoardData board = Saved();
    EXPECT_EQ(board.day, 0);
    EXPECT_EQ(board.piggies, 1);
    EXPECT_EQ(board.coins, 25);
    EXPECT_EQ(board.cells[4], DotType::EMPTY);
    EXPECT_EQ(board.lives[2], 2);  // the crate took one hit
    EXPECT_EQ(board.goalItem, static_cast<int>(ItemType::HAIR));
    EXPECT_EQ(board.goalCount, 2);  // the two blues, still flying to the counter
    EXPECT_EQ(f.manager->TotalCoin(), 25);

    f.w.Step(3);  // refilled and stored again
    board = Saved();
    for (DotType kind : board.cells) EXPECT_NE(kind, DotType::EMPTY);
    EXPECT_EQ(std::count(board.cells.begin(), board.cells.end(), DotType::PIGGY), 0);

    // Left and started again (as after a restart): the board comes back as saved, crate hit and all,
    // and the goal goes on from the candies collected.
    ASSERT_TRUE(f.manager->Leave());
    f.w.Step(1);
    f.manager->StartPuzzle(hair);
    f.w.Step(5);
    EXPECT_EQ(laidAfresh, 1);
    EXPECT_EQ(f.counter->currentAmount, 2);
    EXPECT_EQ(f.grid->Snapshot().cells, board.cells);
    Dazzlet::Dot* crate = f.At(2, 0);
    EXPECT_EQ(crate->life, 2);
    EXPECT_EQ(crate->Child->GetComponent<SpriteRenderer>()->sprite, crate->BreakableSprites[0]);
    EXPECT_EQ(f.manager->TotalCoin(), 25);
}

TEST(MatchGameManagerTest, ADamagedOrAnotherDaysBoardGivesTheDaysLayout) {
    struct Case {
        const char* name;
        std::string saved;
        const char* error;  // the field named, or none
    };
    const Case cases[] = {
        {"not JSON", "{\"day\":0,", "DZLT_candyBoard"},
        {"another day's", R"({"day":3,"columns":1,"rows":1,"cells":[8],"lives":[1]})", nullptr},
        {"cells for another size", R"({"day":0,"columns":3,"rows":3,"cells":[1,2],"lives":[1,1]})", "cells"},
        {"unknown kind", R"({"day":0,"columns":1,"rows":1,"cells":[42],"lives":[1]})", "cells"},
        {"too many hits left", R"({"day":0,"columns":1,"rows":1,"cells":[7],"lives":[9]})", "lives"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PuzzleFixture f;
        f.manager->AllLevels = {PiggyBoard()};
        Prefs::SetString(SaveKeys::CANDY_BOARD, c.saved);
        Log::ClearCaptured();
        f.manager->Init(DotType::GREEN, 10, f.Load<Sprite>("art/ui/lock"), 0);
        f.w.Step(5);
        EXPECT_EQ(f.At(1, 1)->dotType(), DotType::PIGGY);
        int errors = 0;
        for (const LogLine& line : Log::Captured()) {
            if (line.level != LogLevel::Error) continue;
            ++errors;
            EXPECT_NE(line.text.find("'DZLT_candyBoard'"), std::string::npos) << line.text;
            if (c.error) {
                EXPECT_NE(line.text.find(c.error), std::string::npos) << line.text;
            }
        }
        EXPECT_EQ(errors, c.error ? 1 : 0);
        EXPECT_EQ(Prefs::GetString(SaveKeys::CANDY_BOARD, ""), c.saved);  // left until the first chain
    }
}

// The board slides to its marker's height in the world, wherever the puzzle's root stands.
TEST(MatchGameManagerTest, BoardSlidesToTheMarkersWorldHeightUnderARaisedRoot) {
    PuzzleFixture f;
    GameObject* root = GameObject::New("Root");
    root->transform()->SetPosition(vec3(0, 3, 0));
    f.board->transform()->SetParent(root->transform(), false);
    f.manager->InCameraPosition->transform()->SetPosition(vec3(0, 1, 0));
    f.manager->ShowPuzzleBoard(true, {}, 0.1f);
    f.w.Step(0.2f);
    EXPECT_NEAR(f.board->transform()->position().y, 1, 1e-4);
}

// A goal full on the saved board (the app closed between the last chain and the unlock) is won
// once the board is in, once; another item's puzzle starts its goal from 0 on the same board.
TEST(MatchGameManagerTest, AGoalFullOnTheSavedBoardIsWonWhenItsPuzzleOpensAgain) {
    struct Case {
        ItemType saved;
        ItemType opened;
        int won;
        int shown;
    };
    for (const Case& c :
         {Case{ItemType::HAIR, ItemType::HAIR, 1, 3}, Case{ItemType::HAIR, ItemType::FACE, 0, 0}}) {
        SCOPED_TRACE(ToString(c.opened));
        PuzzleFixture f;
        f.manager->AllLevels = {PiggyBoard()};
        Dazzlet::CandyBoardData board;
        board.day = 0;
        board.columns = 1;
        board.rows = 1;
        board.cells = {DotType::RED};
        board.lives = {1};
        board.goalItem = static_cast<int>(c.saved);
        board.goalCount = 3;
        Prefs::SetString(SaveKeys::CANDY_BOARD, board.ToJson());
        int won = 0;
        f.manager->OnRequiredItemTargetComplete.Subscribe([&] { ++won; });
        f.manager->StartPuzzle(
            PuzzleGoal{DotType::BLUE, 3, MergeType::EMPTY, f.Load<Sprite>("art/ui/lock"), 0, c.opened});
        f.w.Step(12);
        EXPECT_EQ(won, c.won);
        EXPECT_EQ(f.counter->currentAmount, c.shown);
    }
}

TEST(MatchGameManagerTest, TheBoardOfTheDayStoresNothingAndTheDaysBoardComesBackAsItStood) {
    PuzzleFixture f;
    f.manager->AllLevels = {PiggyBoard()};
    const PuzzleGoal hair{DotType::BLUE, 3, MergeType::EMPTY, f.Load<Sprite>("art/ui/lock"), 0,
                          ItemType::HAIR};
    f.manager->StartPuzzle(hair);
    f.w.Step(5);
    f.Drag({f.At(0, 0), f.At(1, 0)});
    f.w.Step(3);
    const std::string dayBoard = Prefs::GetString(SaveKeys::CANDY_BOARD, "");
    const std::vector<DotType> dayCells = Saved().cells;
    ASSERT_EQ(f.manager->TotalCoin(), 25);
    ASSERT_TRUE(f.manager->Leave());
    f.w.Step(1);

    // The same layout as the board of the day: its piggy breaks for nothing, its chain is counted,
    // and neither the day's board nor the coins move.
    int won = 0;
    f.manager->OnRequiredItemTargetComplete.Subscribe([&] { ++won; });
    f.manager->StartDaily(PiggyBoard(), DotType::BLUE, 2);
    f.w.Step(5);
    EXPECT_EQ(f.At(1, 1)->dotType(), DotType::PIGGY);  // laid out from its layout, not the day's board
    f.Drag({f.At(0, 0), f.At(1, 0)});
    f.w.Step(5);
    EXPECT_EQ(f.manager->Chains(), 1);
    EXPECT_EQ(won, 1);
    EXPECT_EQ(Prefs::GetString(SaveKeys::CANDY_BOARD, ""), dayBoard);
    EXPECT_EQ(f.manager->TotalCoin(), 25);

    // The day's puzzle again: its board as it stood, its goal where it was.
    f.manager->StartPuzzle(hair);
    f.w.Step(5);
    EXPECT_FALSE(f.manager->IsDaily());
    EXPECT_EQ(f.grid->Snapshot().cells, dayCells);
    EXPECT_EQ(f.counter->currentAmount, 2);
}
