// A released chain: breaks in place or flights to the goal counter, obstacle hits, coin bursts,
// the falls and slides of the settling and the refill.
#include <gtest/gtest.h>

#include <set>

#include "candy/DotsTheme.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/store/Prefs.h"
#include "tests/candy/PuzzleFixture.h"

using Dazzlet::Dot;

namespace {
constexpr DotType B = DotType::BLUE, G = DotType::GREEN, R = DotType::RED, O = DotType::ORANGE,
                  K = DotType::PINK, U = DotType::PURPLE, S = DotType::STONE, X = DotType::BREAKABLE,
                  P = DotType::PIGGY, E = DotType::EMPTY;

int Empties(const Dazzlet::DotsGrid* grid) {
    int n = 0;
    for (const auto& d : grid->dots) n += d->dotType() == DotType::EMPTY;
    return n;
}

// Every cell of the board is held by exactly one non-empty piece.
void ExpectFull(const Dazzlet::DotsGrid* grid) {
    std::set<std::pair<int, int>> seen;
    for (const auto& d : grid->dots) {
        EXPECT_NE(d->dotType(), DotType::EMPTY)
            << int(d->coordinates.column) << "," << int(d->coordinates.row);
        seen.insert({d->coordinates.column, d->coordinates.row});
    }
    EXPECT_EQ(seen.size(), grid->dots.size());
}

// Both trees hold what a player would see of them.
void ExpectSameLook(GameObject* a, GameObject* b) {
    SCOPED_TRACE(a->name());
    EXPECT_EQ(a->activeSelf(), b->activeSelf());
    EXPECT_EQ(a->transform()->localPosition(), b->transform()->localPosition());
    EXPECT_EQ(a->transform()->rotation(), b->transform()->rotation());
    EXPECT_EQ(a->transform()->localScale(), b->transform()->localScale());
    auto* ra = a->GetComponent<SpriteRenderer>();
    auto* rb = b->GetComponent<SpriteRenderer>();
    ASSERT_EQ(ra == nullptr, rb == nullptr);
    if (ra) {
        EXPECT_EQ(ra->sprite, rb->sprite);
        EXPECT_EQ(ra->color, rb->color);
        EXPECT_EQ(ra->sortingOrder, rb->sortingOrder);
    }
    if (auto* pa = a->GetComponent<ParticleSystem>()) {
        EXPECT_EQ(pa->particleCount(), b->GetComponent<ParticleSystem>()->particleCount());
        EXPECT_EQ(pa->IsPlaying(), b->GetComponent<ParticleSystem>()->IsPlaying());
    }
    ASSERT_EQ(a->transform()->childCount(), b->transform()->childCount());
    for (int i = 0; i < a->transform()->childCount(); ++i) {
        ExpectSameLook(a->transform()->GetChild(i)->gameObject(), b->transform()->GetChild(i)->gameObject());
    }
}
}  // namespace

// Drawn top row first:
//   G O G U
//   B B B O
//   R R R G
TEST(ClearingTest, OtherColourBreaksInPlaceAndRefillsAfterAMoment) {
    PuzzleFixture f;
    f.Lay(f.Layout(4, 3, {R, R, R, G, B, B, B, O, G, O, G, U}));
    f.Goal(B, 10);
    f.Drag({f.At(0, 0), f.At(1, 0), f.At(2, 0)});

    EXPECT_EQ(Empties(f.grid), 3);
    EXPECT_EQ(f.grid->EmptyDotCount, 3);
    EXPECT_EQ(f.Count("sounds/candy_break"), 3);
    EXPECT_TRUE(f.manager->seizeInput);
    EXPECT_TRUE(f.chain->activeConnections.empty());

    f.w.Step(0.02f);
    EXPECT_EQ(Empties(f.grid), 3);  // nothing moves before the refill is due
    f.w.Step(0.05f);
    ExpectFull(f.grid);
    EXPECT_EQ(f.grid->EmptyDotCount, 0);
    EXPECT_TRUE(f.manager->SpawnableDotTypes.empty());
    EXPECT_EQ(f.counter->currentAmount, 0);

    f.w.Step(1.5f);
    EXPECT_FALSE(f.manager->seizeInput);
}

TEST(ClearingTest, GoalColourFliesToTheCounterOneAfterAnotherAndRefillsAtTheLastArrival) {
    PuzzleFixture f;
    f.Lay(f.Layout(4, 3, {R, R, R, G, B, B, B, O, G, O, G, U}));
    f.Goal(B, 10);
    const double released = Time::time;
    Transform* flights = f.grid->UIDotParent->transform();
    const int before = flights->childCount();
    f.Drag({f.At(0, 1), f.At(1, 1), f.At(2, 1)});
    EXPECT_EQ(flights->childCount(), before + 3);
    EXPECT_EQ(Empties(f.grid), 3);
    EXPECT_EQ(f.Count("sounds/candy_break"), 0);

    f.w.Step(1.0f);
    EXPECT_EQ(f.counter->currentAmount, 2);
    EXPECT_EQ(Empties(f.grid), 3);  // the board waits for the last copy
    f.w.Step(0.15f);
    EXPECT_EQ(f.counter->currentAmount, 3);
    ExpectFull(f.grid);
    EXPECT_EQ(f.counter->FillAmountText->text, "3 / 10");

    std::vector<std::pair<double, float>> collects;
    int reveals = 0;
    for (const auto& p : f.sound.plays()) {
        if (p.clip == "sounds/collect") collects.emplace_back(p.time - released, p.pitch);
        if (p.clip == "sounds/reveal") {
            ++reveals;
            EXPECT_FLOAT_EQ(p.volume, 0.1f);
        }
    }
    EXPECT_EQ(reveals, 3);
    ASSERT_EQ(collects.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(collects[i].first, 0.8 + 0.15 * i, 1.5 / 60) << i;
        EXPECT_FLOAT_EQ(collects[i].second, 1.0f + 0.1f * i) << i;
    }
    f.w.Step(0.6f);
    EXPECT_EQ(flights->childCount(), before);  // spent copies are gone
}

// Drawn top row first:
//   B R G
//   R $ O
//   G O B
TEST(ClearingTest, PiggyNextToTwoChainCandiesPaysOneBurstOfCoinsAndIsRefilled) {
    PuzzleFixture f;
    f.Lay(f.Layout(3, 3, {G, O, B, R, P, O, B, R, G}));
    f.Goal(B, 10);
    Dot* piggy = f.At(1, 1);
    std::vector<int> totals;
    f.manager->OnCoinIncrease.Subscribe([&](int amount, int total) {
        EXPECT_EQ(amount, 1);
        totals.push_back(total);
    });
    f.Drag({f.At(0, 1), f.At(1, 2)});

    EXPECT_EQ(piggy->dotType(), DotType::EMPTY);
    // Paid with the piggy, before a coin lands; the counter counts them up as they do.
    EXPECT_EQ(Prefs::GetInt("MatchGameManager_TotalCoin"), 25);
    EXPECT_EQ(f.manager->CoinsInFlight(), 25);
    EXPECT_EQ(f.coinCounter->CoinText->text, "0");
    EXPECT_EQ(f.grid->EmptyDotCount, 3);
    EXPECT_EQ(f.Count("sounds/coins"), 1);
    EXPECT_TRUE(f.grid->cells[4]->gameObject()->activeSelf());

    f.w.Step(0.1f);
    ExpectFull(f.grid);
    f.w.Step(3);
    ASSERT_EQ(totals.size(), 25u);  // the burst of the scene's coin spawner
    for (int i = 0; i < 25; ++i) EXPECT_EQ(totals[static_cast<size_t>(i)], i + 1);
    EXPECT_EQ(Prefs::GetInt("MatchGameManager_TotalCoin"), 25);
    EXPECT_EQ(f.manager->CoinsInFlight(), 0);
    EXPECT_EQ(f.coinCounter->CoinText->text, "25");
    EXPECT_EQ(f.coinCounter->transform()->localScale(), vec3(1));  // each landing pulses it back
}

TEST(ClearingTest, BreakableTakesAHitPerChainCandyAtItsSidesOnly) {
    struct Case {
        const char* name;
        std::vector<std::pair<uint8_t, uint8_t>> chain;
        int lives;
    };
    // Drawn top row first:
    //   G R X
    //   R R R
    //   R G R
    for (const Case& c : {Case{"one side", {{0, 1}, {1, 2}}, 2}, Case{"corner only", {{0, 0}, {1, 1}}, 3},
                          Case{"two sides", {{1, 2}, {2, 1}}, 1}}) {
        PuzzleFixture f;
        f.Lay(f.Layout(3, 3, {R, G, R, R, R, R, G, R, X}));
        f.Goal(B, 10);
        Dot* breakable = f.At(2, 2);
        std::vector<Dot*> chain;
        for (auto [col, row] : c.chain) chain.push_back(f.At(col, row));
        f.Drag(chain);
        EXPECT_EQ(breakable->life, c.lives) << c.name;
        EXPECT_EQ(breakable->dotType(), DotType::BREAKABLE) << c.name;
        EXPECT_FALSE(f.grid->cells[8]->gameObject()->activeSelf()) << c.name;
        if (c.lives < 3) {
            auto* image = breakable->GetChild()->GetComponent<SpriteRenderer>();
            EXPECT_EQ(image->sprite, breakable->BreakableSprites[static_cast<size_t>(2 - c.lives)]) << c.name;
        }
    }
}

TEST(ClearingTest, BreakableTouchingThreeChainCandiesBreaksInOneMoveAndShowsItsTile) {
    PuzzleFixture f;
    // Drawn top row first:
    //   R X R
    //   G R G
    f.Lay(f.Layout(3, 2, {G, R, G, R, X, R}));
    f.Goal(B, 10);
    f.Drag({f.At(0, 1), f.At(1, 0), f.At(2, 1)});
    EXPECT_EQ(f.grid->EmptyDotCount, 4);
    EXPECT_TRUE(f.grid->cells[4]->gameObject()->activeSelf());
    f.w.Step(0.1f);
    ExpectFull(f.grid);
}

TEST(ClearingTest, StoneBlocksTheFallAndNeighboursSlideIntoTheRunBelowIt) {
    PuzzleFixture f;
    // Column 1 from the bottom: candy, two empty cells, a stone, a candy; columns 0 and 2 full.
    f.Lay(f.Layout(3, 5, {R, G, B, O, K, U, G, S, R, B, S, O, K, R, G}));
    f.At(1, 1)->SetDotType(E);
    f.At(1, 2)->SetDotType(E);
    Dot* leftRow2 = f.At(0, 2);
    Dot* aboveStone = f.At(1, 4);
    Dot* stone = f.At(1, 3);
    f.grid->RepositionAllDots();

    EXPECT_EQ(leftRow2->coordinates, Dazzlet::GridCoordinates(1, 1));
    // The stone stops its fall; only the side column emptied below its row lets it slide.
    EXPECT_EQ(aboveStone->coordinates, Dazzlet::GridCoordinates(2, 3));
    EXPECT_EQ(stone->coordinates, Dazzlet::GridCoordinates(1, 3));
    EXPECT_NE(f.At(1, 2)->dotType(), E);
    for (uint8_t row = 0; row < 4; ++row) {
        for (uint8_t col = 0; col < 3; ++col)
            EXPECT_NE(f.At(col, row)->dotType(), E) << int(col) << "," << int(row);
    }
    EXPECT_EQ(Empties(f.grid), 2);
}

TEST(ClearingTest, FallThenDiagonalSlideQueueTwoMovesThatPlayOut) {
    PuzzleFixture f;
    // Drawn top row first:
    //   S R
    //   S .
    //   . S
    f.Lay(f.Layout(2, 3, {R, S, S, R, S, R}));
    f.At(0, 0)->SetDotType(E);
    f.At(1, 1)->SetDotType(E);
    Dot* candy = f.At(1, 2);
    EXPECT_TRUE(f.grid->ChekDotFall(candy, 0));
    EXPECT_TRUE(f.grid->ChekDotFall(candy, -1));
    EXPECT_EQ(candy->coordinates, Dazzlet::GridCoordinates(0, 0));
    EXPECT_EQ(candy->AllPositionstoGotoAct.size(), 2u);
    EXPECT_FALSE(f.grid->ChekDotFall(candy, 1));  // nothing lies below row 0

    f.w.Step(1);
    const vec2 cell = f.grid->GetPositionForCoordinates(candy->coordinates);
    EXPECT_NEAR(candy->transform()->localPosition().x, cell.x, 1e-4);
    EXPECT_NEAR(candy->transform()->localPosition().y, cell.y, 1e-4);
}

TEST(ClearingTest, RefillEndsWhenAnEmptyPieceIsStillMoving) {
    PuzzleFixture f;
    f.Lay(f.Layout(2, 2, {R, G, B, O}));
    Dot* moving = f.At(0, 1);
    moving->SetDotType(E);
    moving->isLerping = true;
    f.manager->SetSpawnablesByEmptyDotsNumber(1, 3);
    f.grid->SpawnClearedDots();
    ExpectFull(f.grid);
    EXPECT_EQ(f.grid->EmptyDotCount, 0);
}

TEST(ClearingTest, DebugFallTestLogsWhatItSees) {
    PuzzleFixture f;
    f.Lay(f.Layout(1, 3, {R, G, B}));
    f.At(0, 0)->SetDotType(E);
    f.grid->individualDotToCheck = f.At(0, 2);
    f.grid->individualCollumToCheck = 0;
    f.grid->CheckIndividualDot();
    EXPECT_TRUE(Log::Contains("Empty Dot at 0 , 0", LogLevel::Debug));
    EXPECT_TRUE(Log::Contains("Found Empty Dot at 0 , 0", LogLevel::Debug));
    EXPECT_TRUE(Log::Contains("Found Blocked Dot at 0 , 1", LogLevel::Debug));
    EXPECT_TRUE(Log::Contains("Found Dot ? - False", LogLevel::Debug));
}

TEST(ClearingTest, SelectionDimsTheOtherKindsUntilItEnds) {
    PuzzleFixture f;
    f.Lay(f.Layout(3, 1, {R, G, R}));
    auto alpha = [&](uint8_t c) { return f.At(c, 0)->GetChildComponent()->MainSprite->color.a; };
    f.At(0, 0)->GetComponent<Dazzlet::DotTouchIO>()->OnPointerPress(f.e);
    EXPECT_TRUE(f.manager->stopTutorial);
    f.w.Step(0.3f);
    EXPECT_FLOAT_EQ(alpha(0), 1);
    EXPECT_FLOAT_EQ(alpha(1), 0.5f);
    EXPECT_FLOAT_EQ(alpha(2), 1);
    f.At(0, 0)->GetComponent<Dazzlet::DotTouchIO>()->OnPointerRelease(f.e);
    f.w.Step(0.3f);
    EXPECT_FLOAT_EQ(alpha(1), 1);
}

TEST(ClearingTest, RefillsReuseThePieceVisualsAndAReusedOneLooksNew) {
    PuzzleFixture f;
    Random::InitState(3);
    f.Lay(f.Layout(4, 3, {R, R, R, G, B, B, B, O, G, O, G, U}));
    f.Goal(B, 1000);
    auto clearAndRefill = [&](int round) {
        // A row, or a column and the cell beside its foot.
        const std::vector<std::pair<int, int>> cells =
            round % 2 ? std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 0}, {3, 0}}
                      : std::vector<std::pair<int, int>>{
                            {round % 4, 0}, {round % 4, 1}, {round % 4, 2}, {(round + 1) % 4, 0}};
        for (auto [c, r] : cells) {
            f.At(static_cast<uint8_t>(c), static_cast<uint8_t>(r))->SetDotType(E);
            ++f.grid->EmptyDotCount;
        }
        f.grid->ReAlignAll();
        for (int i = 0; i < 180; ++i) f.w.Step(1.0f / 60);  // every fall and spawn plays out
        ExpectFull(f.grid);
    };
    // Seeded: within the warm-up every kind has stood on the board as often at once as it will later.
    for (int round = 0; round < 12; ++round) clearAndRefill(round);
    const int made = f.grid->VisualPool()->created();
    for (int round = 12; round < 21; ++round) clearAndRefill(round);
    EXPECT_EQ(f.grid->VisualPool()->created(), made);

    // A visual put away outlined, wobbling, dimmed and cracked comes out as a new copy would.
    for (DotType kind : {G, X}) {
        SCOPED_TRACE(static_cast<int>(kind));
        Dot* played = f.At(0, 0);
        played->SetDotType(kind);
        GameObject* visual = played->GetChild();
        played->PopScale();
        played->Disable();
        if (kind == X) played->DecreaseLife();
        f.w.Step(0.2f);
        played->SetDotType(E);

        Dot* next = f.At(1, 0);
        next->SetDotType(kind);
        ASSERT_EQ(next->GetChild(), visual);
        std::shared_ptr<Prefab> prefab = f.manager->selectedTheme->FromDotType(kind);
        GameObject* fresh = Instantiate(prefab, vec3(0), quat(1, 0, 0, 0), f.At(2, 0)->transform());
        fresh->transform()->SetLocalScale(prefab->root()->transform()->localScale());
        fresh->transform()->SetLocalPosition(vec3(0));
        ExpectSameLook(visual, fresh);
        f.w.Step(1);  // nothing left running on it
        ExpectSameLook(visual, fresh);
        Destroy(fresh);
    }
}
