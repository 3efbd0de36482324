// One whole candy puzzle on the first authored board, played through the pointer with the
// automation command, from the goal banner to the win, with a piggy's coins saved.
#include <gtest/gtest.h>

#include <functional>

#include "platform/app/ScriptCommands.h"
#include "platform/app/ScriptContext.h"
#include "platform/app/ScriptDump.h"
#include "platform/input/EventSystem.h"
#include "platform/render/Camera.h"
#include "platform/store/Prefs.h"
#include "tests/candy/PuzzleFixture.h"

using Dazzlet::Dot;

namespace {
bool IsCandy(DotType kind) {
    return static_cast<int>(kind) >= 1 && static_cast<int>(kind) <= 6;
}

// A path of neighbouring same-coloured candies from `start`, as long as a greedy walk gets.
std::vector<Dot*> Walk(const Dazzlet::DotsGrid* grid, Dot* start) {
    std::vector<Dot*> path{start};
    for (bool grew = true; grew && path.size() < 6;) {
        grew = false;
        for (const auto& ref : grid->dots) {
            Dot* next = ref.Get();
            if (std::find(path.begin(), path.end(), next) != path.end()) continue;
            if (!path.back()->IsValidNeighbor(next, false, true)) continue;
            path.push_back(next);
            grew = true;
            break;
        }
    }
    return path;
}

// The best move by a simple rule: break a piggy while one is left, else the longest goal chain,
// else any chain.
std::vector<Dot*> ChooseChain(const Dazzlet::DotsGrid* grid, DotType goal) {
    std::vector<Dot*> best;
    int bestScore = 0;
    for (const auto& ref : grid->dots) {
        if (!IsCandy(ref->dotType())) continue;
        std::vector<Dot*> path = Walk(grid, ref.Get());
        if (path.size() < 2) continue;
        bool piggy = false;
        for (const auto& other : grid->dots) {
            if (other->dotType() != DotType::PIGGY) continue;
            for (Dot* d : path) piggy = piggy || d->IsValidNeighbor(other.Get(), true, false);
        }
        const int score =
            (piggy ? 1000 : 0) + (ref->dotType() == goal ? 100 : 0) + static_cast<int>(path.size());
        if (score > bestScore) {
            bestScore = score;
            best = path;
        }
    }
    return best;
}
}  // namespace

TEST(PuzzleFlowTest, AuthoredBoardIsPlayedThroughThePointerToTheWinWithCoinsSaved) {
    PuzzleFixture f;
    GameObject* eye = GameObject::New("RenderCam");
    eye->transform()->SetPosition(vec3(0, 0, -10));
    auto* camera = eye->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 8;
    f.manager->RenderCam = camera;
    // Hit areas are seen through this camera, as the app sets up for the main camera.
    WorldProjection projection;
    projection.screenToRay = [camera](vec2 pixel, vec3& origin, vec3& direction) {
        Ray ray = camera->ScreenPointToRay(vec3(pixel, 0));
        origin = ray.origin;
        direction = ray.direction;
        return true;
    };
    projection.worldToScreen = [camera](const vec3& world) {
        return vec2(camera->WorldToScreenPoint(world));
    };
    EventSystem::Get().SetWorldProjection(std::move(projection));
    for (int i = 1; i <= 6; ++i) {
        f.manager->AllLevels.push_back(
            f.Load<Match3Editor::M3LevelData>("levels/candy/level_0" + std::to_string(i)));
    }
    int won = 0;
    f.manager->OnRequiredItemTargetComplete.Subscribe([&] { ++won; });

    EXPECT_EQ(ScriptDump::Build()["board"], nullptr);  // nothing laid out yet
    f.manager->Init(DotType::BLUE, 10, f.Load<Sprite>("art/ui/lock"), 0);
    f.w.Step(6);  // the goal banner, the board sliding in, the pieces landing
    ASSERT_EQ(f.grid->dots.size(), 49u);
    EXPECT_EQ(f.grid->GetDotAtCoordinate(Dazzlet::GridCoordinates(0, 0))->dotType(), DotType::RED);

    const ScriptCommands::Entry* drag = ScriptCommands::Find("drag_cells");
    ASSERT_NE(drag, nullptr);
    std::string error;
    EXPECT_FALSE(drag->check({"1", "2", "3"}, error));
    EXPECT_FALSE(drag->check({"1", "-2"}, error));
    EXPECT_TRUE(drag->check({"0", "0", "1", "1", "over", "0.5"}, error)) << error;

    ScriptContext context({});
    for (int move = 0; move < 40 && f.counter->currentAmount < 10; ++move) {
        std::vector<Dot*> chain = ChooseChain(f.grid, DotType::BLUE);
        ASSERT_GE(chain.size(), 2u) << "no chain left on move " << move;
        std::vector<std::string> args;
        for (Dot* d : chain) {
            args.push_back(std::to_string(d->coordinates.column));
            args.push_back(std::to_string(d->coordinates.row));
        }
        const int before = f.counter->currentAmount + f.Count("sounds/candy_break");
        ASSERT_TRUE(drag->run(context, args, error)) << error;
        while (context.RunSteps()) f.w.Frames(1);
        // The dragged chain was taken off the board.
        EXPECT_GT(f.Count("sounds/candy_break") + f.counter->currentAmount + f.grid->EmptyDotCount, before)
            << "move " << move;
        f.w.Step(1.6f);
    }
    ASSERT_EQ(f.counter->currentAmount, 10);
    EXPECT_EQ(won, 0);  // reported only after the unlocked item's banner
    f.w.Step(5);
    EXPECT_EQ(won, 1);
    EXPECT_EQ(f.counter->FillAmountText->text, "10 / 10");
    EXPECT_NEAR(f.board->transform()->localPosition().y, -20, 1e-3);

    const int bursts = f.Count("sounds/coins");
    EXPECT_GE(bursts, 1);
    EXPECT_EQ(Prefs::GetInt("MatchGameManager_TotalCoin"), 25 * bursts);
    EXPECT_EQ(f.coinCounter->CoinText->text, std::to_string(25 * bursts));

    const auto board = ScriptDump::Build()["board"];
    EXPECT_EQ(board["puzzle"], "candy");
    EXPECT_EQ(board["cells"].size(), 7u);
    EXPECT_EQ(board["goal"]["current"], 10);
    EXPECT_EQ(board["coins"], 25 * bursts);
}
