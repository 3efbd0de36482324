// Things that fly between the boards and the interface, in the game scene on each phone shape:
// they start over the board piece they come from and land on the counter they fill; the dragged
// merge piece stays under the finger.
#include <gtest/gtest.h>

#include <map>

#include "candy/DotsGrid.h"
#include "candy/UICoinSpawner.h"
#include "candy/UnlockableItem.h"
#include "merge/ConnectionSystem.h"
#include "merge/MergeGameManager.h"
#include "merge/MergeGrid.h"
#include "merge/MergeItem.h"
#include "platform/core/FindObjects.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/scenes/GameScene.h"

using Dazzlet::Dot;

namespace {
// Every child of `parent` now, by object.
std::map<Transform*, vec2> ChildrenAt(Transform* parent) {
    // Positions are kept unconverted: the tests compare them directly with `OnScreen` points, so
    // these parents' children must be placed in screen pixels.
    std::map<Transform*, vec2> out;
    for (int i = 0; i < parent->childCount(); ++i)
        out[parent->GetChild(i)] = vec2(parent->GetChild(i)->position());
    return out;
}

// Two touching goal candies next to a piggy, if the board has them.
std::vector<Dot*> GoalPairByPiggy(const Dazzlet::DotsGrid* grid, DotType goal, Dot*& piggy) {
    // Only the first candy has to touch the piggy; the second has to touch the first. `piggy` is
    // written only when a pair is found, so callers check the returned size before using it.
    for (const auto& p : grid->dots) {
        if (p->dotType() != DotType::PIGGY) continue;
        for (const auto& a : grid->dots) {
            if (a->dotType() != goal || !a->IsValidNeighbor(p.Get(), true, false)) continue;
            for (const auto& b : grid->dots) {
                if (b.Get() != a.Get() && b->dotType() == goal && a->IsValidNeighbor(b.Get(), false, true)) {
                    piggy = p.Get();
                    return {a.Get(), b.Get()};
                }
            }
        }
    }
    return {};
}

// Where each new child of a parent was first and last seen.
struct Flights {
    // Keyed by pointer, and the pointers are never followed afterwards. An object that has left
    // its parent therefore keeps its last noted position, which is taken as its landing point.
    std::map<Transform*, vec2> first, last;
    // Call once per frame with the same `before` snapshot. Children in that snapshot are skipped,
    // so fixed pictures under the parent don't count as flights.
    void Note(Transform* parent, const std::map<Transform*, vec2>& before) {
        for (const auto& [t, at] : ChildrenAt(parent)) {
            if (before.count(t)) continue;
            if (!first.count(t)) first[t] = at;
            last[t] = at;
        }
    }
};
}  // namespace

TEST(FlightTest, CandiesAndCoinsFlyFromTheBoardToTheirCounters) {
    for (const ScreenSize& size : kPhoneScreens) {
        GameScene g(size);
        g.Makeover();
        g.Open(ItemType::FACE_CLEAR);
        g.w.Step(7);  // the goal banner, the board in, the camera on it
        auto* manager = Dazzlet::MatchGameManager::Instance.Get();
        auto* grid = FindObjectOfType<Dazzlet::DotsGrid>();
        ASSERT_TRUE(manager && grid && grid->UIDotParent && manager->CoinSpawner) << g.Where();
        Dot* piggy = nullptr;
        std::vector<Dot*> chain = GoalPairByPiggy(grid, manager->Unlockable->RequiredCandyType, piggy);
        ASSERT_EQ(chain.size(), 2u) << g.Where();
        // The size of a cell in screen pixels, from 1.4 units along the grid's own x axis.
        // Tolerances below are fractions of it, so they scale with each phone shape: a 60 pixel
        // cell allows 15 at the start and 30 at the landing.
        const float cell = std::abs(g.OnScreen(grid->transform()->TransformPoint(vec3(1.4f, 0, 0))).x -
                                    g.OnScreen(grid->transform()->position()).x);
        // Start points are taken before the clear, since the board pieces may move or go away once
        // it begins.
        const vec2 candyFrom[] = {g.OnScreen(chain[0]->transform()->position()),
                                  g.OnScreen(chain[1]->transform()->position())};
        const vec2 coinFrom = g.OnScreen(piggy->transform()->position());
        Transform* candies = grid->UIDotParent->transform();
        Transform* coins = manager->CoinSpawner->holder->transform();
        const auto candiesBefore = ChildrenAt(candies), coinsBefore = ChildrenAt(coins);

        // Puts the pair straight into the active connections in place of a finger stroke, then
        // clears it as a finished chain.
        for (Dot* d : chain) grid->connectionSystem->activeConnections.emplace_back(d);
        grid->ClearSelectedDots();
        Flights candy, coin;
        // Noting comes before stepping, so anything the clear spawned at once is caught at its
        // starting place before it has moved. The 240 frames must outlast the slowest flight, or
        // its last position would be somewhere in mid-air.
        for (int frame = 0; frame < 4 * 60; ++frame) {
            candy.Note(candies, candiesBefore);
            coin.Note(coins, coinsBefore);
            g.w.Frames(1);
        }
        ASSERT_EQ(candy.first.size(), 2u) << g.Where();
        ASSERT_GE(coin.first.size(), 1u) << g.Where();
        // Coins leave the holder when they land, so the child count has to be back where it began.
        EXPECT_EQ(ChildrenAt(coins).size(), coinsBefore.size()) << "every coin landed, " << g.Where();

        const vec2 goal(manager->Unlockable->GetWorldPosition());
        for (const auto& [t, at] : candy.first) {
            // The map is ordered by pointer, not by chain order, so each candy is measured against
            // the nearer of the two cells.
            const float off = std::min(glm::distance(at, candyFrom[0]), glm::distance(at, candyFrom[1]));
            EXPECT_LT(off, cell * 0.25f) << "a candy starts over its cell, " << g.Where();
            EXPECT_LT(glm::distance(candy.last[t], goal), cell * 0.5f)
                << "and lands on the goal, " << g.Where();
        }
        const vec2 counter(manager->CoinSpawner->targetPoint->position());
        for (const auto& [t, at] : coin.first) {
            EXPECT_LT(glm::distance(at, coinFrom), cell * 0.25f)
                << "a coin starts at the piggy, " << g.Where();
            EXPECT_LT(glm::distance(coin.last[t], counter), cell * 0.5f)
                << "and lands on the counter, " << g.Where();
        }
    }
}

TEST(FlightTest, MergePiecesComeOutOfTheBoxAndTheDraggedOneFollowsTheFinger) {
    for (const ScreenSize& size : kPhoneScreens) {
        GameScene g(size, 1);  // the second day's room cleaning is the merge puzzle
        g.Makeover();
        g.Open(ItemType::ROOM_CLEAR);
        g.w.Step(7);
        auto* manager = MergeGame::MergeGameManager::Instance.Get();
        auto* grid = FindObjectOfType<MergeGame::MergeGrid>();
        ASSERT_TRUE(manager && grid && grid->startPosition) << g.Where();
        const vec2 box = g.OnScreen(grid->startPosition->transform()->position());

        // A tap on the box: the new piece leaves from the box and jumps into its cell.
        std::map<MergeGame::MergeItem*, ::MergeType> kinds;
        // A new piece shows up as an existing board item whose type changes, not as a new object,
        // so the types before the tap are needed to find it.
        for (const auto& item : grid->AllMergeItems) kinds[item.Get()] = item->MergeType();
        grid->FindEmptyCellAndFill();
        // Only two frames, so that the piece is still close to the box when its position is
        // checked; the later 1.5 s lets it finish the jump.
        g.w.Frames(2);
        MergeGame::MergeItem* fresh = nullptr;
        for (const auto& item : grid->AllMergeItems) {
            if (kinds[item.Get()] != item->MergeType()) fresh = item.Get();
        }
        ASSERT_NE(fresh, nullptr) << g.Where();
        const float cell = glm::distance(g.OnScreen(grid->transform()->TransformPoint(vec3(0))),
                                         g.OnScreen(grid->transform()->TransformPoint(vec3(1, 0, 0))));
        EXPECT_LT(glm::distance(g.OnScreen(fresh->transform()->position()), box), cell * 0.5f) << g.Where();
        g.w.Step(1.5f);
        // The cell's place is worked out from the piece's coordinates through the grid,
        // independently of the piece's own transform, so a piece that stopped short would show.
        const vec3 home =
            grid->transform()->TransformPoint(vec3(grid->GetPositionForCoordinates(fresh->coordinates), 0));
        EXPECT_LT(glm::distance(g.OnScreen(fresh->transform()->position()), g.OnScreen(home)), 2.0f)
            << g.Where();

        // Dragged: the floating picture sits under the finger wherever it goes.
        const vec2 press = g.OnScreen(fresh->transform()->position());
        PointerInput::FeedDown(PointerInput::kMouse, press);
        g.w.Frames(1);
        // The press gets a frame of its own, then the drag is started directly on the piece
        // instead of relying on a hit test.
        grid->connectionSystem->HandleNewDot(fresh);
        // Two places on opposite sides of the press, the second also higher. With a 80 pixel cell
        // and a press at (300, 400) they are (380, 400) and (220, 520).
        for (vec2 finger : {press + vec2(cell, 0), press + vec2(-cell, cell * 1.5f)}) {
            PointerInput::FeedMove(PointerInput::kMouse, finger);
            g.w.Frames(2);
            // The picture that follows the finger is the manager's indicator, not the board item,
            // which is why `fresh` isn't measured here.
            const vec2 shown = g.OnScreen(manager->CurrentMergeItemIndicator->transform()->position());
            EXPECT_LT(glm::distance(shown, finger), 2.0f) << g.Where();
        }
        // Lets go back at the press point, so the pointer is up again before the next screen shape
        // begins.
        PointerInput::FeedUp(PointerInput::kMouse, press);
        g.w.Frames(2);
    }
}
