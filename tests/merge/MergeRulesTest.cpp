#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "merge/GridData.h"
#include "merge/MergeGoalProgress.h"
#include "platform/tween/Tweens.h"
#include "tests/merge/MergePuzzleFixture.h"

using MergeGame::GridData;
using MergeGame::MergeItem;

namespace {
constexpr MergeType E = MergeType::EMPTY, S = MergeType::STONE, G = MergeType::GLOVES, C = MergeType::CLEANER,
                    B = MergeType::BROOM, V = MergeType::VACUME, L = MergeType::LAMP;

// The board laid out and settled, input released, no hint yet.
struct RulesFixture : MergePuzzleFixture {
    explicit RulesFixture(int across, int up, const std::vector<MergeType>& kinds) {
        w.Step();
        grid->InitLevel(*Layout(across, up, kinds));
        w.Step(0.6f);
        manager->Restore_Input();
    }
    GridData Stored() const {
        GridData data;
        GridData::FromJson(Saved(), data, "test");
        return data;
    }
    size_t Count(MergeType kind) const {
        auto kinds = Kinds();
        return static_cast<size_t>(std::count(kinds.begin(), kinds.end(), kind));
    }
};
}  // namespace

TEST(MergeRulesTest, PairRisesOneTierInTheTargetsCell) {
    struct Case {
        MergeType pair;
        MergeType result;
    };
    // Tiers G C B: the last tier stays; a kind not in the list becomes the first tier.
    for (Case c : {Case{G, C}, Case{B, B}, Case{L, G}}) {
        SCOPED_TRACE(ToString(c.pair));
        RulesFixture f(3, 1, {c.pair, E, c.pair});
        f.manager->AllTypesInSequence = {G, C, B};
        f.indicator->sprite = f.At(0, 0)->Extra->GetSprite();
        f.DragCells(0, 0, 2, 0);
        EXPECT_EQ(f.Kinds(), (std::vector<MergeType>{E, E, c.result}));
        EXPECT_EQ(f.indicator->sprite, nullptr);
        EXPECT_TRUE(f.chain->activeConnections.empty());
        EXPECT_EQ(f.Plays("sounds/merge"), 1u);
        // Reported to the manager, which saved the board.
        EXPECT_EQ(f.Stored().allItems, (std::vector<MergeType>{E, E, c.result}));
    }
}

TEST(MergeRulesTest, OnlyStonesBesideTheResultBreak) {
    // Target at (0,1), dragged piece at (2,1). Stones: above the target, diagonal to it, and below
    // the dragged piece.
    RulesFixture f(3, 3, {E, S, S, G, E, G, S, E, E});
    f.DragCells(2, 1, 0, 1);
    f.w.Step(0.3f);
    EXPECT_EQ(f.At(0, 2)->MergeType(), E);
    EXPECT_EQ(f.At(1, 0)->MergeType(), S);
    EXPECT_EQ(f.At(2, 0)->MergeType(), S);
    // The broken stone's tile shows again; the others stay hidden.
    EXPECT_TRUE(f.grid->cells[6]->gameObject()->activeSelf());
    EXPECT_FALSE(f.grid->cells[1]->gameObject()->activeSelf());
    EXPECT_FALSE(f.grid->cells[2]->gameObject()->activeSelf());
    EXPECT_EQ(f.Stored().allItems, (std::vector<MergeType>{E, S, S, C, E, E, E, E, E}));
}

TEST(MergeRulesTest, ReleaseOverNoPieceFliesTheImageHome) {
    RulesFixture f(3, 1, {G, E, G});
    MergeItem* first = f.At(0, 0);
    f.indicator->transform()->SetPosition(vec3(3, 4, 0));
    f.Drag(first);
    EXPECT_EQ(f.indicator->sprite, first->Extra->GetSprite());
    EXPECT_FALSE(first->Extra->MainSprite->enabled());
    f.w.Step(0.1f);
    EXPECT_TRUE(f.indicator->sprite);  // still on its way
    f.w.Step(0.12f);
    vec3 home = first->transform()->position();
    EXPECT_NEAR(f.indicator->transform()->position().x, home.x, 1e-4f);
    EXPECT_NEAR(f.indicator->transform()->position().y, home.y, 1e-4f);
    EXPECT_EQ(f.indicator->sprite, nullptr);
    EXPECT_TRUE(first->Extra->MainSprite->enabled());
    EXPECT_EQ(f.Kinds(), (std::vector<MergeType>{G, E, G}));
    EXPECT_EQ(f.Saved(), "");
    EXPECT_TRUE(f.chain->activeConnections.empty());
}

TEST(MergeRulesTest, DragDimsOtherKindsUntilItEnds) {
    RulesFixture f(3, 1, {G, B, G});
    f.manager->stopTutorial = false;
    MergeItem* broom = f.At(1, 0);
    f.w.Step(0.5f);  // the brooms's grow-in has settled
    MergeGame::MergeTouchIO::SelectionStarted.Invoke(f.At(0, 0));
    EXPECT_TRUE(f.manager->stopTutorial);
    f.w.Step(0.3f);
    EXPECT_NEAR(broom->Extra->MainSprite->color.a, 0.5f, 1e-3f);
    EXPECT_NEAR(f.At(2, 0)->Extra->MainSprite->color.a, 1.0f, 1e-3f);
    MergeGame::MergeTouchIO::SelectionEnded.Invoke();
    f.w.Step(0.3f);
    EXPECT_NEAR(broom->Extra->MainSprite->color.a, 1.0f, 1e-3f);
}

TEST(MergeRulesTest, BoxTapFillsOneEmptyCellWithTheMinimumTier) {
    RulesFixture f(3, 2, {G, E, S, E, C, E});
    f.manager->CurrentLevel = 2;  // the box now spawns brooms
    f.grid->FindEmptyCellAndFill();
    f.w.Step(0.5f);
    EXPECT_EQ(f.Count(E), 2u);
    EXPECT_EQ(f.Count(B), 1u);
    EXPECT_EQ(f.grid->MinimumType, B);
    EXPECT_EQ(f.Plays("sounds/mergeboxclick"), 1u);
    EXPECT_TRUE(f.manager->stopTutorial);
    EXPECT_EQ(f.box->transform()->localScale(), vec3(1));
}

TEST(MergeRulesTest, FullBoardShakesTheBoxOnceAtATime) {
    RulesFixture f(2, 1, {G, C});
    const float x = f.box->transform()->position().x;
    f.grid->FindEmptyCellAndFill();
    f.w.Step(0.05f);
    EXPECT_LT(f.box->transform()->position().x, x - 0.05f);
    f.grid->FindEmptyCellAndFill();  // during the shake: a click, no second shake
    f.w.Step(0.23f);                 // the first shake is over; a second would still be running
    EXPECT_FLOAT_EQ(f.box->transform()->position().x, x);
    EXPECT_FALSE(Tweens::IsTweening(f.box->transform()));
    EXPECT_EQ(f.Plays("sounds/mergeboxclick"), 2u);
    EXPECT_EQ(f.Kinds(), (std::vector<MergeType>{G, C}));
}

TEST(MergeRulesTest, TapOnAFullBoardWhileTheBoxPulsesDoesNotShake) {
    RulesFixture f(2, 1, {G, E});
    const float x = f.box->transform()->position().x;
    f.grid->FindEmptyCellAndFill();
    f.w.Step();
    ASSERT_EQ(f.Kinds(), (std::vector<MergeType>{G, G}));
    f.grid->FindEmptyCellAndFill();
    for (int i = 0; i < 20; ++i) {
        f.w.Step();
        EXPECT_FLOAT_EQ(f.box->transform()->position().x, x);
    }
}

TEST(MergeRulesTest, HintPointsAtTheFirstPairOrElseAtTheBox) {
    {
        SCOPED_TRACE("a pair");
        RulesFixture f(3, 1, {B, G, G});
        EXPECT_EQ(f.grid->GetTutPos(), (std::vector<vec3>{f.At(1, 0)->transform()->position(),
                                                          f.At(2, 0)->transform()->position()}));
        f.w.Step(0.7f);  // 1.2 s after layout
        EXPECT_EQ(f.HandMover()->position(), f.At(1, 0)->transform()->position());
        f.w.Step(0.2f);
        EXPECT_NEAR(f.hand->color.a, 1, 1e-3f);
    }
    {
        SCOPED_TRACE("no pair");
        RulesFixture f(3, 1, {G, S, B});
        EXPECT_TRUE(f.grid->GetTutPos().empty());
        f.w.Step(0.7f);
        EXPECT_EQ(f.HandMover()->position(), f.box->transform()->position());
        f.w.Step(0.45f);  // faded in, now swelling
        EXPECT_GT(f.HandMover()->localScale().x, 1.05f);
    }
}

TEST(MergeRulesTest, HintScheduleAfterDragsAndMerges) {
    RulesFixture f(4, 1, {G, G, G, G});
    f.w.Step(0.7f);
    ASSERT_EQ(f.HandMover()->position(), f.At(0, 0)->transform()->position());

    // A drag that does not merge stops the hint; 1 s later the drag hint comes back.
    f.Drag(f.At(0, 0));
    EXPECT_FALSE(f.manager->stopTutorial);
    f.HandMover()->SetPosition(vec3(9, 9, 0));
    f.w.Step(1.05f);
    EXPECT_EQ(f.HandMover()->position(), f.At(0, 0)->transform()->position());

    // The first merge: 1 s later the tap hint at the box, and no more drag hints on this board.
    f.DragCells(0, 0, 1, 0);
    EXPECT_TRUE(f.grid->NoMoreTut);
    EXPECT_TRUE(f.grid->hasTapTutCalled);
    f.w.Step(1.05f);
    EXPECT_EQ(f.HandMover()->position(), f.box->transform()->position());
    EXPECT_FALSE(f.grid->IsInvoking("InitTutorial"));

    // Once per scene: the next merge schedules no tap hint.
    f.DragCells(2, 0, 3, 0);
    EXPECT_FALSE(f.grid->IsInvoking("InitTapTut"));
    EXPECT_FALSE(f.grid->IsInvoking("InitTutorial"));
}

TEST(MergeRulesTest, HintEndsAfterItsPassOnceStopped) {
    RulesFixture f(3, 1, {G, E, G});
    f.w.Step(0.75f);  // a pass has begun
    f.manager->stopTutorial = true;
    f.w.Step(1.2f);
    EXPECT_NEAR(f.hand->color.a, 0, 1e-3f);
    EXPECT_FALSE(Tweens::IsTweening(f.HandMover()));
    EXPECT_FALSE(Tweens::IsTweening(f.hand));
}

TEST(MergeRulesTest, CompletionSeizesInputAndClearsTheBoardLater) {
    RulesFixture f(2, 1, {G, V});
    f.grid->OnComplete();
    EXPECT_TRUE(f.manager->seizeInput);
    f.w.Step(0.9f);
    EXPECT_EQ(f.grid->AllMergeItems.size(), 2u);
    f.w.Step(0.2f);
    EXPECT_TRUE(f.grid->AllMergeItems.empty());
}

// The merges still needed for the goal, counted from the board: the largest pieces below the goal
// first, the box making up what the board lacks, pieces at or above the goal and below the box's
// tier left out.
TEST(MergeGoalProgressTest, MergesLeftCountsTheFewestMergesToTheGoal) {
    struct Case {
        std::vector<int> tiers;
        int goal, box, left;
    };
    for (const Case& c : std::vector<Case>{
             {{0, 0, 1, 2}, 3, 0, 3},      // the first board: gloves twice, a cleaner, a broom
             {{1, 1, 2}, 3, 0, 2},         // after the gloves merge
             {{2, 2}, 3, 0, 1},            // two brooms
             {{2, 1, 0}, 3, 0, 3},         // one gloves short: the box drops it
             {{}, 3, 0, 7},                // an empty board: eight box pieces
             {{3, 5, 14, 2, 2}, 3, 0, 1},  // pieces at or above the goal do not help
             {{0, 0, 2, 3}, 4, 2, 2},      // below the box's tier: a box piece does better
             {{2, 1, 0}, 3, 7, 1},         // a box tier past the goal counts as its last step below
         }) {
        EXPECT_EQ(MergeGame::MergeGoalProgress::MergesLeft(c.tiers, c.goal, c.box), c.left)
            << "goal " << c.goal << " box " << c.box << " pieces " << c.tiers.size();
    }
}

// The board slides to its marker's height in the world, wherever the puzzle's root stands.
TEST(MergePuzzleTest, BoardSlidesToTheMarkersWorldHeightUnderARaisedRoot) {
    MergePuzzleFixture f;
    GameObject* root = GameObject::New("Root");
    root->transform()->SetPosition(vec3(0, 3, 0));
    GameObject* board = f.manager->m_PuzzleBoard.Get();
    board->transform()->SetParent(root->transform(), false);
    f.manager->InCameraPosition->transform()->SetPosition(vec3(0, 1, 0));
    f.manager->ShowPuzzleBoard(true, {}, 0.1f);
    f.w.Step(0.2f);
    EXPECT_NEAR(board->transform()->position().y, 1, 1e-4);
}
