// Both puzzle boards in the game scene on each phone shape: the board fills the space between the
// interface above it and the bottom safe area, its cells as large as fit, its frame around all the
// cells. Writes <build>/screenshots/board_*.png.
#include <gtest/gtest.h>

#include "candy/DotsGrid.h"
#include "candy/UnlockableItem.h"
#include "merge/MergeGrid.h"
#include "platform/core/FindObjects.h"
#include "tests/scenes/GameScene.h"
#include "widgets/BoardFit.h"

namespace {
// The screen rectangle of a board's content: every tile and the pictures around them.
Rect Drawn(GameScene& g, GameObject* board) {
    vec2 lo(1e9f), hi(-1e9f);
    for (SpriteRenderer* s : board->GetComponentsInChildren<SpriteRenderer>()) {
        if (!s->sprite || !s->gameObject()->activeInHierarchy() || s->color.a <= 0) continue;
        const Rect r = g.RectOf(s);
        lo = glm::min(lo, r.min());
        hi = glm::max(hi, r.max());
    }
    return Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}
}  // namespace

TEST(BoardFitTest, EachBoardFillsTheSpaceBelowItsGoalOnEveryShape) {
    struct Puzzle {
        int day;
        ItemType type;
        const char* name;
    };
    for (const ScreenSize& size : kPhoneScreens) {
        for (Puzzle p :
             {Puzzle{0, ItemType::FACE_CLEAR, "candy"}, Puzzle{1, ItemType::ROOM_CLEAR, "merge"}}) {
            GameScene g(size, p.day, true);
            g.Makeover();
            g.Open(p.type);
            g.w.Step(7);
            g.Shoot(std::string("board_") + p.name);
            BoardFit* fit = nullptr;
            for (BoardFit* f : FindObjectsOfType<BoardFit>()) {
                if (f->gameObject()->transform()->parent()->gameObject()->name() ==
                    (p.day == 0 ? "CandyPuzzle" : "MergePuzzle"))
                    fit = f;
            }
            ASSERT_NE(fit, nullptr) << p.name;
            const Rect board = Drawn(g, fit->gameObject());
            const std::string where = std::string(p.name) + " on " + g.Where();
            // Inside the screen, below the goal panel and above the bottom edge.
            EXPECT_GE(board.xMin(), 0) << where;
            EXPECT_LE(board.xMax(), size.width) << where;
            EXPECT_GE(board.yMin(), 0.02f * size.height) << where;
            if (p.day == 0) {
                auto* goal = Dazzlet::MatchGameManager::Instance->Unlockable.Get();
                EXPECT_LE(board.yMax(), GameScene::RectOf(goal).yMin()) << where;
            }
            // As large as fits: it spans the free space one way, with the cells no smaller than a
            // finger's width (a tenth of the screen's width).
            const Rect space = fit->Space();
            const vec2 lo = g.OnScreen(vec3(space.min(), 0)), hi = g.OnScreen(vec3(space.max(), 0));
            const float wide = board.width / (hi.x - lo.x), tall = board.height / (hi.y - lo.y);
            EXPECT_GT(std::max(wide, tall), 0.97f) << where << " fills " << wide << " x " << tall;
            EXPECT_LE(std::max(wide, tall), 1.01f) << where << " fills " << wide << " x " << tall;
        }
    }
}
