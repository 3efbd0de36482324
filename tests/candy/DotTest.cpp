// A candy piece: kinds and visuals, lives, highlight, the drop-in of a spawn, queued moves and the
// neighbour rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/candy/CandyBoardFixture.h"

using Dazzlet::Dot;
using Dazzlet::GridCoordinates;

namespace {
// Matches the clip id given by the fixture, so a kind's four players count together.
int CountPlays(const RecordingAudioBackend& sound, const std::string& clip) {
    return static_cast<int>(std::count_if(sound.plays().begin(), sound.plays().end(),
                                          [&](const RecordedPlay& p) { return p.clip == clip; }));
}
}  // namespace

TEST(DotTest, BreakableCracksTwiceAndBreaksOnTheThirdHit) {
    CandyBoardFixture f;
    Dot* dot = f.NewDot(2, 3);
    dot->SetDotType(DotType::BREAKABLE);
    // The position differs from the coordinates (2, 3) on purpose: the shake has to return to
    // where the piece stood, not to a place worked out from its cell.
    dot->SnapToPosition(vec2(1, 2));
    ASSERT_EQ(dot->life, 3);
    auto picture = [dot] { return dot->GetChild()->GetComponent<SpriteRenderer>()->sprite; };

    // The picture index is 2 minus the lives left: the first hit leaves 2 and shows sprite 0, the
    // second leaves 1 and shows sprite 1, the third empties the piece.
    dot->DecreaseLife();
    EXPECT_EQ(picture(), dot->BreakableSprites[0]);
    EXPECT_TRUE(dot->BreakParticle->IsPlaying());
    EXPECT_EQ(dot->BreakParticle->GetSprite(0), f.manager->GetSpriteOfType(DotType::BREAKABLE));
    f.w.Step(0.1f);
    EXPECT_NE(dot->transform()->localPosition(), vec3(1, 2, 0));  // shaking
    f.w.Step(0.5f);
    EXPECT_EQ(dot->transform()->localPosition(), vec3(1, 2, 0));  // back where it stood

    dot->DecreaseLife();
    EXPECT_EQ(picture(), dot->BreakableSprites[1]);
    // Lets the second shake run out before the last hit, as the 0.6 s above did for the first.
    f.w.Step(0.6f);
    dot->DecreaseLife();
    EXPECT_EQ(dot->dotType(), DotType::EMPTY);
    EXPECT_EQ(dot->GetChild(), nullptr);
    EXPECT_EQ(CountPlays(f.sound, "sounds/candy_break"), 3);
}

TEST(DotTest, CandyHitOnceEmptiesAtOnceAndShrinksAway) {
    CandyBoardFixture f;
    Dot* dot = f.NewDot(0, 0);
    dot->SetDotType(DotType::PINK);
    dot->DecreaseLife();
    // Kind and visual are gone as soon as the call returns, while the scale of the piece itself is
    // animated: still above 0 after 0.1 s, and 0 by 0.25 s.
    EXPECT_EQ(dot->dotType(), DotType::EMPTY);
    EXPECT_EQ(dot->GetChild(), nullptr);
    EXPECT_EQ(dot->GetChildComponent(), nullptr);
    EXPECT_EQ(CountPlays(f.sound, "sounds/candy_break"), 1);
    f.w.Step(0.1f);
    EXPECT_GT(dot->transform()->localScale().x, 0);
    f.w.Step(0.15f);
    EXPECT_EQ(dot->transform()->localScale(), vec3(0));
    // The emptied piece stays active, since the same object takes a new kind in a refill.
    EXPECT_TRUE(dot->gameObject()->activeSelf());
}

TEST(DotTest, KindBuildsTheThemeVisualWithItsTemplateScale) {
    CandyBoardFixture f;
    Dot* dot = f.NewDot(0, 0);
    dot->SetDotType(DotType::GREEN);
    // The pointer stays usable after the kind changes, because the old visual is deactivated and
    // moved to another parent instead of being destroyed.
    GameObject* first = dot->GetChild();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform()->parent(), dot->transform());
    EXPECT_EQ(first->transform()->localScale(), vec3(1));
    ASSERT_NE(dot->GetChildComponent(), nullptr);
    EXPECT_EQ(dot->GetChildComponent()->GetColor(), *Color::FromHex("#36C55A"));

    dot->SetDotType(DotType::STONE);
    EXPECT_FALSE(first->activeInHierarchy());  // put away for the next green
    EXPECT_NE(first->transform()->parent(), dot->transform());
    EXPECT_EQ(dot->GetChild()->GetComponent<SpriteRenderer>()->sprite,
              f.manager->selectedTheme->GetSpriteForType(DotType::STONE));
    // Lives follow the kind: a stone has 1 where a breakable has 3.
    EXPECT_EQ(dot->life, 1);
}

TEST(DotTest, NeighboursAreTheEightSurroundingCellsOrFourWhenAdjacentOnly) {
    CandyBoardFixture f;
    Dot* centre = f.NewDot(2, 2);
    centre->SetDotType(DotType::RED);
    struct Case {
        uint8_t column, row;
        DotType kind;
        // The expected results of three calls: the default one, the one limited to sides, and the
        // one that ignores the kind.
        bool any, adjacent, anyKind;
    };
    // (3, 3) is a corner, so it fails only the sides-only call. (2, 4) and (4, 2) are two cells
    // away and fail all three. The blue piece at (1, 1) passes only when kinds are ignored.
    for (Case c :
         {Case{3, 3, DotType::RED, true, false, true}, Case{2, 3, DotType::RED, true, true, true},
          Case{1, 2, DotType::RED, true, true, true}, Case{2, 4, DotType::RED, false, false, false},
          Case{4, 2, DotType::RED, false, false, false}, Case{1, 1, DotType::BLUE, false, false, true}}) {
        Dot* other = f.NewDot(c.column, c.row);
        other->SetDotType(c.kind);
        EXPECT_EQ(centre->IsValidNeighbor(other), c.any) << int(c.column) << "," << int(c.row);
        EXPECT_EQ(centre->IsValidNeighbor(other, true), c.adjacent) << int(c.column) << "," << int(c.row);
        EXPECT_EQ(centre->IsValidNeighbor(other, false, false), c.anyKind)
            << int(c.column) << "," << int(c.row);
    }
    // A piece is not its own neighbour in either mode, but only the call that ignores the kind
    // logs it. The check for no message therefore has to come before that second call.
    EXPECT_FALSE(centre->IsValidNeighbor(centre));
    EXPECT_FALSE(Log::Contains("WTF", LogLevel::Debug));
    EXPECT_FALSE(centre->IsValidNeighbor(centre, false, false));
    EXPECT_TRUE(Log::Contains("WTF", LogLevel::Debug));
}

TEST(DotTest, OrderIsByRowThenColumn) {
    CandyBoardFixture f;
    Dot* a = f.NewDot(5, 1);
    Dot* b = f.NewDot(0, 2);
    Dot* c = f.NewDot(6, 1);
    // The row decides first: (5, 1) sorts before (0, 2) despite its higher column. Within row 1,
    // column 5 comes before 6.
    EXPECT_LT(a->CompareTo(b), 0);
    EXPECT_LT(a->CompareTo(c), 0);
    EXPECT_GT(b->CompareTo(c), 0);
    EXPECT_EQ(a->CompareTo(a), 0);
}

TEST(DotTest, SpawnKindFollowsTypeAndOffset) {
    CandyBoardFixture f;
    Dot* dot = f.NewDot(0, 0);
    std::set<DotType> drawn;
    // An EMPTY request with offset 0 draws from all kinds. If the nine were equally likely, the
    // chance of missing one in 200 draws would be below one in a billion.
    for (int i = 0; i < 200; ++i) {
        dot->Spawn(vec2(0), 0, 0, DotType::EMPTY);
        drawn.insert(dot->dotType());
        // The piece must land before the next round, because a spawn on a moving piece is put off
        // and the old kind would be read again.
        f.w.Step(0.5f);
    }
    EXPECT_EQ(drawn.size(), 9u);
    EXPECT_EQ(drawn.count(DotType::EMPTY), 0u);

    // With a non-zero offset the kind comes from this list, and a single entry makes the draw
    // certain.
    f.manager->SpawnableDotTypes = {DotType::PURPLE};
    dot->Spawn(vec2(0), 0, 3, DotType::EMPTY);
    EXPECT_EQ(dot->dotType(), DotType::PURPLE);
    f.w.Step(0.5f);
    dot->Spawn(vec2(0), 0, 3, DotType::PIGGY);  // a given kind wins over the offset
    EXPECT_EQ(dot->dotType(), DotType::PIGGY);
}

TEST(DotTest, SpawnInRowFiveDropsAfterItsRowDelayAndLandsInACell) {
    CandyBoardFixture f;
    Dot* dot = f.NewDot(1, 5);
    dot->Spawn(vec2(-2, 3), 0, 0, DotType::ORANGE);
    // Only the height is animated: x is already the target's when the piece appears at the spawn
    // height.
    EXPECT_EQ(dot->transform()->localPosition(), vec3(-2, Dot::Y_DOT_SPAWN, 0));
    EXPECT_TRUE(dot->isLerping);
    // At 60 frames a second the checks bracket the motion: row 5 still waits at 0.333 s, has begun
    // to fall by 0.383 s, is moving at 0.533 s and has landed by 0.567 s.
    f.w.Frames(20);  // 0.333 s
    EXPECT_FLOAT_EQ(dot->transform()->localPosition().y, Dot::Y_DOT_SPAWN);
    f.w.Frames(3);  // 0.383 s
    EXPECT_LT(dot->transform()->localPosition().y, Dot::Y_DOT_SPAWN);
    f.w.Frames(9);  // 0.533 s
    EXPECT_TRUE(dot->isLerping);
    f.w.Frames(2);  // 0.567 s
    EXPECT_FALSE(dot->isLerping);
    EXPECT_EQ(dot->transform()->localPosition(), vec3(-2, 3, 0));
}

TEST(DotTest, SpawnWaitsWhileThePieceIsMoving) {
    CandyBoardFixture f;
    Dot* dot = f.NewDot(0, 0);
    dot->SetDotType(DotType::BLUE);
    // Starts a move so that the spawn below finds the piece busy. The spawn is kept, not dropped:
    // the piece stays blue until the move ends and is red by 0.3 s.
    dot->MoveToPosition(vec2(0, -1), 0);
    dot->Spawn(vec2(0, -1), 0, 0, DotType::RED);
    EXPECT_EQ(dot->dotType(), DotType::BLUE);
    f.w.Step(0.3f);
    EXPECT_EQ(dot->dotType(), DotType::RED);
}

TEST(DotTest, QueuedFallsRunOneAfterAnotherAndCallBackAfterTheLast) {
    CandyBoardFixture f;
    Dot* dot = f.NewDot(0, 0);  // already at its final row: each move takes 1.5 x 0.15 s
    dot->SetDotType(DotType::GREEN);
    dot->SnapToPosition(vec2(0, 4));
    int done = 0;
    dot->SetMoveQueue(vec2(0, 2), 0, [&] { ++done; });
    dot->SetMoveQueue(vec2(0, 0), 0, [&] { ++done; });
    // Both stops are still listed straight after queueing, and the list is empty only when the
    // last move is over.
    EXPECT_EQ(dot->AllPositionstoGotoAct.size(), 2u);
    // One move takes 0.225 s, so at 0.28 s the second has run for about 0.055 s. Both end at 0.45
    // s, inside the 0.53 s reached by the next step.
    f.w.Step(0.28f);
    EXPECT_NEAR(dot->transform()->localPosition().y, 1.4f, 0.7f);  // on its way to the second stop
    EXPECT_EQ(done, 0);
    f.w.Step(0.25f);
    // Two callbacks were passed but one call is counted: a callback runs only when the queue has
    // run dry.
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(dot->isLerping);
    EXPECT_TRUE(dot->AllPositionstoGotoAct.empty());
    EXPECT_EQ(dot->transform()->localPosition(), vec3(0, 0, 0));
}

TEST(DotTest, OnlyASidewaysMoveOfAVisiblePieceJumps) {
    struct Case {
        DotType kind;
        float toX;
        bool jumps;
    };
    for (Case c :
         {Case{DotType::RED, 1, true}, Case{DotType::RED, 0, false}, Case{DotType::EMPTY, 1, false}}) {
        CandyBoardFixture f;
        Dot* dot = f.NewDot(0, 2);
        dot->SetDotType(c.kind);
        // Starting at height 1 with a target of 0, the piece can rise above 1.1 only through a
        // jump, since a plain fall never goes higher than its start.
        dot->SnapToPosition(vec2(0, 1));
        dot->SetMoveQueue(vec2(c.toX, 0));
        float highest = 1;
        // Single frames are needed to catch the peak. Thirty of them make 0.5 s, enough for the
        // move to finish.
        for (int i = 0; i < 30; ++i) {
            f.w.Frames(1);
            highest = std::max(highest, dot->transform()->localPosition().y);
        }
        EXPECT_EQ(highest > 1.1f, c.jumps) << int(c.kind) << " to x " << c.toX;
        EXPECT_EQ(dot->transform()->localPosition(), vec3(c.toX, 0, 0));
    }
}

TEST(DotTest, HighlightShowsOutlineAndGlowAndResetRestoresTheVisual) {
    CandyBoardFixture f;
    Dot* dot = f.NewDot(0, 0);
    dot->SetDotType(DotType::BLUE);
    auto* extras = dot->GetChildComponent();
    GameObject* visual = dot->GetChild();
    ASSERT_FALSE(extras->outLine->activeSelf());

    dot->PopScale();
    EXPECT_TRUE(extras->outLine->activeSelf());
    EXPECT_TRUE(extras->Glow->IsPlaying());
    ASSERT_EQ(f.haptics.impacts().size(), 1u);
    EXPECT_EQ(f.haptics.impacts()[0].impact, HapticImpact::Medium);
    // The wobble belongs to this sequence, and its scale and tilt are visible on the visual after
    // 0.3 s.
    EXPECT_TRUE(dot->toonSeq.IsActive());
    f.w.Step(0.3f);
    EXPECT_GT(visual->transform()->localScale().x, 1);
    EXPECT_GT(visual->transform()->localEulerAngles().z, 1);

    dot->ResetScale();
    // Outline, glow and sequence stop within the call, while scale and tilt take time to return,
    // so they are read after a step and with a tolerance.
    EXPECT_FALSE(extras->outLine->activeSelf());
    EXPECT_FALSE(extras->Glow->gameObject()->activeSelf());
    EXPECT_FALSE(dot->toonSeq.IsActive());
    f.w.Step(0.3f);
    EXPECT_NEAR(visual->transform()->localScale().x, 1, 1e-4f);
    EXPECT_NEAR(visual->transform()->localEulerAngles().z, 0, 1e-3f);

    Dot* empty = f.NewDot(1, 0);
    // An empty piece has no visual. More than 0.5 s have passed since the first impact, so the
    // unchanged count comes from the missing visual, not from the throttle.
    empty->PopScale();  // nothing to highlight
    EXPECT_EQ(f.haptics.impacts().size(), 1u);
}

TEST(DotTest, DimmingHalvesTheAlphaAndShrinksAndEnableRestoresBoth) {
    CandyBoardFixture f;
    Dot* dot = f.NewDot(0, 0);
    dot->SetDotType(DotType::RED);
    auto* extras = dot->GetChildComponent();
    // The fade to alpha 0.5 and the shrink to 0.9 act on the visual, not on the piece that carries
    // it.
    dot->Disable();
    f.w.Step(0.3f);
    EXPECT_NEAR(extras->MainSprite->color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(extras->transform()->localScale().x, 0.9f, 1e-4f);
    // Enable animates back as well, so full alpha and scale are read only after another 0.3 s.
    dot->Enable();
    f.w.Step(0.3f);
    EXPECT_NEAR(extras->MainSprite->color.a, 1, 1e-4f);
    EXPECT_NEAR(extras->transform()->localScale().x, 1, 1e-4f);
}
