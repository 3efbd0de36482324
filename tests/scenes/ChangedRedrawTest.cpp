// The game scene drawn as a window draws it, each frame only where it changed: every frame shows what
// a full redraw of it shows, through the idle menu, a screen change and a candy puzzle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "candy/DotsGrid.h"
#include "platform/core/FindObjects.h"
#include "tests/platform/render/FullRedraw.h"
#include "tests/scenes/GameScene.h"

namespace {
struct Watch {
    GameScene& g;
    bool targetKeeps;
    int frames = 0, mismatches = 0, partial = 0;
    Screenshot shown = {};

    // Steps `seconds` of frames, each redrawn as far as it changed; every `every`th is checked
    // against a full redraw. Kept in the target, every frame must change nothing outside the
    // rectangles it says it drew (all a window then shows of it).
    void Run(float seconds, int every = 2) {
        RenderSystem* render = RenderSystem::Find();
        const int w = g.size.width, h = g.size.height;
        shown = {};  // frames may have gone by unwatched
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i, ++frames) {
            g.w.Frames(1);
            if (render->stats().pixels < w * h) ++partial;
            if (targetKeeps) {
                Screenshot now = Screenshot::Capture(w, h);
                if (!shown.rgba.empty() && ChangedOutside(shown, now, render->writtenRects()) >= 0) {
                    ++mismatches;
                    ADD_FAILURE() << "frame " << frames << " changed pixels it does not show";
                }
                shown = std::move(now);
            }
            if (i % every) continue;
            Screenshot kept = Screenshot::Capture(w, h);
            Screenshot full = FullRedraw(*render, w, h);
            // Drawn into the target, edge pixels may round a level or two apart from the full redraw's
            // framebuffer (as a window's did before it kept its frame); anything missed is further.
            int apart = 0;
            for (size_t k = 0; k < kept.rgba.size(); ++k)
                apart = std::max(apart, std::abs(int(kept.rgba[k]) - int(full.rgba[k])));
            if (apart > (targetKeeps ? 2 : 0)) {
                ++mismatches;
                ADD_FAILURE() << "frame " << frames << " differs from its full redraw by " << apart;
            }
        }
    }
};
}  // namespace

TEST(ChangedRedrawTest, EveryFrameOfThePlayedSceneShowsWhatAFullRedrawShows) {
    for (bool targetKeeps : {false, true}) {
        SCOPED_TRACE(targetKeeps ? "kept in the target" : "kept apart");
        GameScene g({540, 960}, 0, true, {}, 4 - 1.0f / 60);
        ASSERT_TRUE(g.gl->ok());
        RenderSystem* render = RenderSystem::Find();
        render->SetSkipping(false);
        render->SetRedrawChangesOnly(true);
        render->SetTargetKeepsFrame(targetKeeps);
        // The first frame drawn goes straight to the screen, whose edge pixels may round a level apart
        // from a framebuffer's; the kept frame starts with the second.
        g.w.Frames(1);
        Watch watch{g, targetKeeps};
        watch.Run(1);  // the idle menu: she breathes, the button beats
        EXPECT_GT(watch.partial, 40) << "the idle menu should redraw only part of the screen";
        // Her quads hold only their ink, so every place her loop redraws is seen within two breaths.
        g.w.Frames(120);
        EXPECT_GE(render->steadyFrames(), 30) << "and repeat its motion in place";
        g.Makeover();  // one second of the move to the item types, unwatched frames included
        watch.Run(1);
        g.Open(ItemType::FACE_CLEAR);
        watch.Run(1.5f);  // the curtain, the goal banner
        // Frames nobody draws in between: the next is compared with the last one drawn.
        render->SetSkipping(true);
        g.w.Step(5);
        render->SetSkipping(false);
        watch.Run(0.5f);
        auto* grid = FindObjectOfType<Dazzlet::DotsGrid>();
        ASSERT_TRUE(grid);
        std::vector<Dazzlet::Dot*> chain;
        for (const auto& a : grid->dots)
            for (const auto& b : grid->dots)
                if (chain.empty() && a.Get() != b.Get() && a->IsValidNeighbor(b.Get(), true, true))
                    chain = {a.Get(), b.Get()};
        ASSERT_EQ(chain.size(), 2u);
        for (Dazzlet::Dot* d : chain) grid->connectionSystem->activeConnections.emplace_back(d);
        grid->ClearSelectedDots();
        watch.Run(2);  // cleared, flying to the goal, the board settling and refilling
        EXPECT_EQ(watch.mismatches, 0);
    }
}
