/*
 * Exercises single board pieces: setting a kind swaps and grows the visual, moves run directly,
 * through a queue or as a spawn hop, and hits, dimming and the wobble act on the visual. Each test
 * builds its own MergeBoardFixture, gets its pieces from NewItem and then advances time by hand,
 * so an animation is checked before, during and after its run. State that changes inside a call,
 * such as the kind, is asserted before time moves; scales and positions that are animated are
 * asserted after enough of it has passed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/merge/MergeBoardFixture.h"

using MergeGame::GridCoordinates;
using MergeGame::MergeItem;

namespace {
// Compares axis by axis with an absolute tolerance, so a failure names the axis that is off. z
// counts too: a flat position has to come out with z near 0.
void ExpectNear(vec3 a, vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
const vec3 kRest(0.7f, 0.7f, 1);  // the kind templates' own scale
}  // namespace

TEST(MergeItemTest, EveryKindSetReplacesTheVisualAndGrowsItIn) {
    MergeBoardFixture f;
    MergeItem* item = f.NewItem(0, 0);
    item->SetMergeType(MergeType::GLOVES);
    Ref<GameObject> first = item->Child;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->transform()->parent(), item->transform());
    EXPECT_EQ(item->GetChildComponent(), first->GetComponent<MergeGame::MergeItemExtras>());
    f.w.Step(0.6f);
    ExpectNear(first->transform()->localScale(), kRest);

    // Life 0 differs from what a set leaves behind, so the 1 expected below proves that setting
    // the same kind again is a full reset and not a no-op.
    item->life = 0;
    item->SetMergeType(MergeType::GLOVES);
    ASSERT_TRUE(item->Child);
    EXPECT_EQ(item->life, 1);
    ExpectNear(item->Child->transform()->localScale(), vec3(0));
    f.w.Step(0.25f);
    float mid = item->Child->transform()->localScale().x;
    // The new visual is at zero right after the set, on its way at 0.25 s and at rest by 0.55 s.
    // The midpoint is only required to be positive, which leaves the growth curve free.
    EXPECT_GT(mid, 0.0f);
    f.w.Step(0.3f);
    ExpectNear(item->Child->transform()->localScale(), kRest);
    // One more step before counting, so that the replaced visual has to be gone by then. A single
    // MergeItemExtras under the piece means that repeated sets do not pile up visuals.
    f.w.Step();
    EXPECT_EQ(item->GetComponentsInChildren<MergeGame::MergeItemExtras>(true).size(), 1u);
}

TEST(MergeItemTest, EmptyDropsTheVisualAtOnceAndClearDotShrinksThePiece) {
    MergeBoardFixture f;
    MergeItem* item = f.NewItem(0, 0, MergeType::BROOM);
    // EMPTY leaves life alone: the 3 survives, whereas the set of a real kind in the test above
    // puts life back to 1.
    item->life = 3;
    item->SetMergeType(MergeType::EMPTY);
    EXPECT_FALSE(item->Child);
    EXPECT_FALSE(item->Extra);
    EXPECT_EQ(item->life, 3);
    f.w.Step(0.3f);
    // After EMPTY the piece itself stays at full scale and has merely lost its child; shrinking
    // the piece is what ClearDot adds.
    ExpectNear(item->transform()->localScale(), vec3(1));

    item->SetMergeType(MergeType::BROOM);
    int called = 0;
    // The kind empties inside the call, but the 0.1 s holds back the shrink: scale is still 1 at
    // 0.1 s, there is no callback yet at 0.2 s, and at 0.32 s the scale is 0 and the callback has
    // run once.
    item->ClearDot([&] { ++called; }, 0.1f);
    EXPECT_EQ(item->MergeType(), MergeType::EMPTY);
    EXPECT_FALSE(item->Child);
    f.w.Step(0.1f);
    ExpectNear(item->transform()->localScale(), vec3(1));
    f.w.Step(0.1f);
    EXPECT_EQ(called, 0);
    f.w.Step(0.12f);
    EXPECT_EQ(called, 1);
    ExpectNear(item->transform()->localScale(), vec3(0));
}

TEST(MergeItemTest, SpawnJumpsFromTheStartIntoTheCellAfterTheRunningMove) {
    MergeBoardFixture f;
    MergeItem* item = f.NewItem(0, 0);
    // Starts at zero so that the scale of 1 at the end must come from the spawn.
    item->transform()->SetLocalScale(vec3(0));
    // This move takes 0.35 s. Spawn is called while it runs and takes over by 0.4 s, and the piece
    // ends at (1, 2), not at (3, 3).
    item->MoveToPosition(vec2(3, 3), 0, {}, 0.35f);
    item->Spawn(vec2(0, -4), vec2(1, 2), 0, MergeType::CLEANER);
    // Waits for the move: no kind yet.
    EXPECT_EQ(item->MergeType(), MergeType::EMPTY);
    f.w.Step(0.4f);
    EXPECT_EQ(item->MergeType(), MergeType::CLEANER);
    EXPECT_TRUE(item->isLerping);
    f.w.Step(0.2f);
    vec3 halfway = item->transform()->localPosition();
    // The bound is -4 + 6 * 0.3 = -2.2, the height a straight path would have after 30 % of the
    // way.
    EXPECT_GT(halfway.y, -4.0f + (2.0f + 4.0f) * 0.3f);  // above the straight line: it hops
    f.w.Step(0.2f);
    EXPECT_FALSE(item->isLerping);
    ExpectNear(item->transform()->localPosition(), vec3(1, 2, 0));
    f.w.Step(0.3f);
    ExpectNear(item->transform()->localScale(), vec3(1));
}

TEST(MergeItemTest, AMovingPieceIsDrawnAboveTheOthers) {
    MergeBoardFixture f;
    MergeItem* item = f.NewItem(0, 0, MergeType::GLOVES);
    SpriteRenderer* picture = item->Extra->MainSprite.Get();
    int rest = picture->sortingOrder;
    bool arrived = false;
    item->MoveToPosition(
        vec2(1, 0), 5.0f, [&] { arrived = true; }, 0.3f);
    // The order rises by one inside the call, before any time passes, and falls back on arrival.
    // It is compared with the value read beforehand, so the authored order may change freely.
    EXPECT_EQ(picture->sortingOrder, rest + 1);
    f.w.Step(0.32f);  // the delay is not applied
    EXPECT_TRUE(arrived);
    EXPECT_EQ(picture->sortingOrder, rest);
    ExpectNear(item->transform()->localPosition(), vec3(1, 0, 0));
    item->SnapToPosition(vec2(-2, 5));
    ExpectNear(item->transform()->localPosition(), vec3(-2, 5, 0));
}

TEST(MergeItemTest, QueuedMovesTakeLongerOnLowRows) {
    struct Case {
        uint8_t row;
        float duration;
        float expected;
    };
    // The expected times are 0.15 * 1.5 = 0.225 on row 0, 0.2 * 1.25 = 0.25 on row 3 and 0.15 * 1
    // on row 6, which fits a factor falling evenly from 1.5 at the bottom to 1 on row 6.
    for (const Case& c : {Case{0, 0.15f, 0.225f}, Case{6, 0.15f, 0.15f}, Case{3, 0.2f, 0.25f}}) {
        SCOPED_TRACE(int(c.row));
        MergeBoardFixture f;
        MergeItem* item = f.NewItem(0, c.row, MergeType::BROOM);
        int done = 0;
        item->SetMoveQueue(
            vec2(0, -1), 0, [&] { ++done; }, c.duration);
        EXPECT_FALSE(item->isLerping);  // queued moves start with the frame
        f.w.Frames(1);
        EXPECT_TRUE(item->isLerping);
        EXPECT_TRUE(item->AllPositionstoGotoAct.empty());
        // It moves from the frame that starts it.
        float frames = c.expected / TestWorld::kStep;
        // The quarter frame on both sides absorbs float rounding when the time is a whole number
        // of frames. With a step of 1/60 s, 0.225 s is 13.5 frames, checked after 13 and 14, and
        // 0.15 s is 9 frames, checked after 8 and 10.
        int before = static_cast<int>(std::floor(frames - 0.25f));
        // One frame has already run to start the move, hence the minus one.
        f.w.Frames(before - 1);
        EXPECT_EQ(done, 0);
        EXPECT_TRUE(item->isLerping);
        f.w.Frames(static_cast<int>(std::ceil(frames + 0.25f)) - before);
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(item->isLerping);
        ExpectNear(item->transform()->localPosition(), vec3(0, -1, 0));
    }
}

TEST(MergeItemTest, QueueRunsInOrderAndCallsBackOnlyWhenEmpty) {
    MergeBoardFixture f;
    MergeItem* item = f.NewItem(0, 6, MergeType::BROOM);
    std::vector<int> calls;
    item->SetMoveQueue(vec2(0, -1), 0, [&] { calls.push_back(1); });
    item->SetMoveQueue(vec2(0, -2), 0, [&] { calls.push_back(2); });
    f.w.Frames(9);  // 0.15 s a move on the top row; the next starts with the following frame
    EXPECT_TRUE(calls.empty());
    ExpectNear(item->transform()->localPosition(), vec3(0, -1, 0));
    f.w.Frames(10);
    // Callback 1 is dropped, not postponed: when its move ended, the queue still held the second
    // one.
    EXPECT_EQ(calls, std::vector<int>{2});
    ExpectNear(item->transform()->localPosition(), vec3(0, -2, 0));
}

TEST(MergeItemTest, QueuedMoveSidewaysHopsOnlyForARealPiece) {
    for (MergeType kind : {MergeType::GLOVES, MergeType::EMPTY}) {
        MergeBoardFixture f;
        MergeItem* item = f.NewItem(0, 6, kind);
        item->SetMoveQueue(vec2(2, 0));
        f.w.Frames(5);
        float y = item->transform()->localPosition().y;
        if (kind == MergeType::EMPTY)
            EXPECT_NEAR(y, 0.0f, 1e-5f);
        else
            EXPECT_GT(y, 0.1f);
    }
}

TEST(MergeItemTest, StoneBreaksAtItsFirstHitWithItsFragments) {
    MergeBoardFixture f;
    MergeItem* stone = f.NewItem(1, 1, MergeType::STONE);
    // No life is set here, so one hit empties the stone; the sofa below gets life 2 and keeps its
    // kind after one hit.
    stone->DecreaseLife();
    EXPECT_EQ(stone->MergeType(), MergeType::EMPTY);
    EXPECT_FALSE(stone->Child);
    ASSERT_TRUE(stone->BreakParticle);
    EXPECT_TRUE(stone->BreakParticle->IsPlaying());
    EXPECT_EQ(stone->BreakParticle->GetSprite(0), f.manager->ParticleSprites[0]);
    f.w.Step(0.25f);
    ExpectNear(stone->transform()->localScale(), vec3(0));

    // Any other kind breaks without a picture of its own.
    MergeItem* item = f.NewItem(2, 1, MergeType::SOFA);
    item->life = 2;
    item->DecreaseLife();
    EXPECT_EQ(item->MergeType(), MergeType::SOFA);
    EXPECT_EQ(item->BreakParticle->GetSprite(0), nullptr);
}

TEST(MergeItemTest, DimmingActsOnRealItemsOnly) {
    MergeBoardFixture f;
    MergeItem* empty = f.NewItem(0, 0);
    MergeItem* stone = f.NewItem(1, 0, MergeType::STONE);
    MergeItem* gloves = f.NewItem(2, 0, MergeType::GLOVES);
    // Lets the grow-in finish first, as it works on the same child scale that dimming changes.
    f.w.Step(0.6f);
    empty->Disable();
    stone->Disable();
    gloves->Disable();
    f.w.Step(0.3f);
    EXPECT_EQ(stone->Extra->MainSprite->color.a, 1.0f);
    ExpectNear(stone->Child->transform()->localScale(), kRest);
    EXPECT_NEAR(gloves->Extra->MainSprite->color.a, 0.5f, 1e-4f);
    // Dimming halves the alpha and takes the scale to nine tenths of rest: 0.7 * 0.9 = 0.63
    // across.
    ExpectNear(gloves->Child->transform()->localScale(), kRest * 0.9f);

    gloves->Enable();
    f.w.Step(0.3f);
    EXPECT_NEAR(gloves->Extra->MainSprite->color.a, 1.0f, 1e-4f);
    ExpectNear(gloves->Child->transform()->localScale(), kRest);
}

TEST(MergeItemTest, NeighboursAreTheEightOrTheFourAroundAndNeverItself) {
    MergeBoardFixture f;
    MergeItem* centre = f.NewItem(2, 2, MergeType::GLOVES);
    struct Case {
        uint8_t column, row;
        MergeType kind;
        bool adjacentOnly, sameTypeOnly, expected;
    };
    for (const Case& c : {
             Case{2, 3, MergeType::GLOVES, true, true, true},     // above
             Case{1, 3, MergeType::GLOVES, true, true, false},    // up-left
             Case{1, 3, MergeType::GLOVES, false, true, true},    // up-left, diagonals allowed
             Case{3, 2, MergeType::STONE, true, true, false},     // another kind
             Case{3, 2, MergeType::STONE, true, false, true},     // any kind
             Case{4, 2, MergeType::GLOVES, false, true, false},   // two away
             Case{2, 0, MergeType::GLOVES, false, false, false},  // two below
         }) {
        MergeItem* other = f.NewItem(c.column, c.row, c.kind);
        EXPECT_EQ(centre->IsValidNeighbor(other, c.adjacentOnly, c.sameTypeOnly), c.expected)
            << int(c.column) << "," << int(c.row) << " adjacentOnly " << c.adjacentOnly;
        EXPECT_EQ(other->IsValidNeighbor(centre, c.adjacentOnly, c.sameTypeOnly), c.expected);
    }
    EXPECT_FALSE(centre->IsValidNeighbor(centre));
    // Has to be checked before the next call. A piece is refused as its own neighbour both times,
    // but the message is logged just when any kind is accepted.
    EXPECT_FALSE(Log::Contains("WTF", LogLevel::Debug));
    EXPECT_FALSE(centre->IsValidNeighbor(centre, true, false));
    EXPECT_TRUE(Log::Contains("WTF", LogLevel::Debug));
}

TEST(MergeItemTest, PiecesOrderByRowThenColumn) {
    MergeBoardFixture f;
    MergeItem* a = f.NewItem(5, 0);
    MergeItem* b = f.NewItem(0, 1);
    MergeItem* c = f.NewItem(1, 1);
    // Row decides before column: (5, 0) sorts ahead of (0, 1) despite its higher column.
    EXPECT_LT(a->CompareTo(b), 0);
    EXPECT_LT(b->CompareTo(c), 0);
    EXPECT_GT(c->CompareTo(a), 0);
    EXPECT_EQ(c->CompareTo(c), 0);
}

TEST(MergeItemTest, IdleWobbleSwingsAndSettlesBack) {
    MergeBoardFixture f;
    MergeItem* item = f.NewItem(0, 0, MergeType::LAMP);
    f.w.Step(0.6f);
    item->PopScale();
    ExpectNear(item->initialScale, kRest);
    f.w.Step(0.3f);
    Transform* visual = item->Child->transform();
    EXPECT_NEAR(visual->localScale().x, 0.7f * 1.05f, 1e-3f);
    // The turn keeps the default out-quad ease inside the linear sequence: 75 % at half time.
    EXPECT_NEAR(visual->localEulerAngles().z, 7.5f, 0.2f);
    f.w.Step(2.0f);
    EXPECT_TRUE(item->toonSeq.IsActive());

    item->ResetScale();
    EXPECT_FALSE(item->toonSeq.IsActive());
    f.w.Step(0.5f);
    ExpectNear(visual->localScale(), kRest, 1e-3f);
    float z = visual->localEulerAngles().z;
    // Angles may be read back as 0 to 360, so a rest slightly below zero such as 359.995 is turned
    // into -0.005 before the comparison.
    EXPECT_NEAR(z > 180 ? z - 360 : z, 0.0f, 1e-2f);

    // A new kind ends a running wobble.
    item->DoToonSequence();
    item->SetMergeType(MergeType::DRESSER);
    EXPECT_FALSE(item->toonSeq.IsActive());
}

TEST(MergeItemTest, WithoutAManagerAKindShowsNothing) {
    MergeBoardFixture f;
    // Gone before the piece is made, so the kind is recorded without a visual to go with it.
    Destroy(f.manager->gameObject());
    MergeItem* item = f.NewItem(0, 0);
    item->SetMergeType(MergeType::GLOVES);
    EXPECT_EQ(item->MergeType(), MergeType::GLOVES);
    EXPECT_FALSE(item->Child);
    // Dimming and wobbling have no child to act on here and must cope with that; the hit still
    // empties the piece.
    item->Disable();
    item->PopScale();
    item->DecreaseLife();
    EXPECT_EQ(item->MergeType(), MergeType::EMPTY);
}
