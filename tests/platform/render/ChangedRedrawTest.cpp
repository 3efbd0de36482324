// A frame kept in the renderer's own framebuffer and redrawn only where it changed must show what
// a full redraw shows, frame after frame.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "platform/core/Transform.h"
#include "platform/render/Gl.h"
#include "platform/render/Material.h"
#include "tests/platform/render/FullRedraw.h"
#include "tests/platform/render/RenderFixture.h"

namespace {
// Steps a frame redrawn as far as it changed, reads it (into `shown`, if given), then draws the same
// frame whole and reads that; true when they are the same, byte for byte.
bool SameAsFullRedraw(RenderFixture& f, FrameStats& stats, Screenshot* shown = nullptr,
                      std::vector<PixelRect>* written = nullptr) {
    f.render->SetRedrawChangesOnly(true);
    f.tw.Step();
    stats = f.render->stats();
    if (written) *written = f.render->writtenRects();
    Screenshot kept = Screenshot::Capture(540, 960);
    if (shown) *shown = kept;
    Screenshot full = FullRedraw(*f.render, 540, 960);
    return kept.rgba.size() == full.rgba.size() &&
           std::memcmp(kept.rgba.data(), full.rgba.data(), kept.rgba.size()) == 0;
}

}  // namespace

TEST(ChangedRedrawTest, ASequenceOfPartialRedrawsShowsWhatFullRedrawsShow) {
    // Kept in a framebuffer of the renderer's own and copied out, or in the target itself (a window
    // whose back buffer keeps its pixels), where the frame's rectangles are all that is drawn.
    for (bool targetKeeps : {false, true}) {
        SCOPED_TRACE(targetKeeps ? "kept in the target" : "kept apart");
        RenderFixture f;
        ASSERT_TRUE(f.gl.ok());
        f.render->SetTargetKeepsFrame(targetKeeps);
        f.camera->backgroundColor = Color(0.2f, 0.3f, 0.4f, 1);
        auto* back = f.AddSprite("Back", RenderFixture::Solid(Color(0.9f, 0.8f, 0.7f, 1), 400), {0, 0, 0}, 0);
        auto* red = f.AddSprite("Red", RenderFixture::Solid(Color(1, 0, 0, 0.6f)), {-1, 1, 0}, 1);
        auto* green = f.AddSprite("Green", RenderFixture::Solid(Color(0, 1, 0, 0.5f)), {-0.5f, 0.7f, 0}, 2);
        auto* blue = f.AddSprite("Blue", RenderFixture::Solid(Color(0, 0, 1, 0.7f)), {1.5f, -2, 0}, 3);
        SpriteRenderer* late = nullptr;
        struct Step {
            const char* what;
            std::function<void()> change;
            bool some;  // only part of the screen is redrawn
        };
        const Step steps[] = {
            {"first frame (drawn straight, nothing kept yet)", [] {}, false},
            {"the first frame kept", [] {}, false},
            {"nothing changed", [] {}, true},
            {"a sprite moves over others",
             [&] {
                 green->transform()->SetPosition({-0.2f, 0.4f, 0});
             },
             true},
            {"it moves again and fades",
             [&] {
                 green->transform()->SetPosition({0.3f, 0.1f, 0});
                 green->color = Color(1, 1, 1, 0.4f);
             },
             true},
            // The same sprite moving frame after frame: what is below it is kept as a picture.
            {"it moves on",
             [&] {
                 green->transform()->SetPosition({0.4f, 0.2f, 0});
             },
             true},
            {"and on",
             [&] {
                 green->transform()->SetPosition({0.5f, 0.3f, 0});
             },
             true},
            {"and on, fading",
             [&] {
                 green->transform()->SetPosition({0.6f, 0.2f, 0});
                 green->color = Color(1, 1, 1, 0.7f);
             },
             true},
            {"something below it changes too",
             [&] {
                 green->transform()->SetPosition({0.5f, 0.1f, 0});
                 red->transform()->SetPosition({-0.9f, 1.1f, 0});
             },
             true},
            {"a material changes", [&] { red->material()->SetColor(Color(0.5f, 1, 1, 1)); }, true},
            {"the order changes", [&] { red->sortingOrder = 5; }, true},
            {"one goes", [&] { blue->SetEnabled(false); }, true},
            {"one comes below the others",
             [&] {
                 late = f.AddSprite("Late", RenderFixture::Solid(Color(1, 1, 0, 0.8f)), {0.8f, 1.2f, 0}, 1);
             },
             true},
            {"one comes back on top",
             [&] {
                 blue->SetEnabled(true);
                 blue->sortingOrder = 9;
             },
             true},
            {"two far apart move",
             [&] {
                 blue->transform()->SetPosition({2, 3.5f, 0});
                 late->transform()->SetPosition({-2, -3.5f, 0});
             },
             true},
            {"the background turns", [&] { back->transform()->SetRotation(quat(vec3(0, 0, 0.3f))); }, true},
            {"the camera moves",
             [&] {
                 f.camera->transform()->SetPosition({0.3f, 0, -10});
             },
             false},
            {"the clear colour changes", [&] { f.camera->backgroundColor = Color(0.5f, 0.1f, 0.1f, 1); },
             false},
        };
        Screenshot shown;
        for (const Step& s : steps) {
            s.change();
            FrameStats stats;
            Screenshot now;
            std::vector<PixelRect> written;
            EXPECT_TRUE(SameAsFullRedraw(f, stats, &now, &written)) << s.what;
            if (targetKeeps && !shown.rgba.empty()) {
                EXPECT_EQ(ChangedOutside(shown, now, written), -1) << s.what;
            }
            shown = std::move(now);
            if (s.some)
                EXPECT_LT(stats.pixels, 540 * 960) << s.what;
            else
                EXPECT_EQ(stats.pixels, 540 * 960) << s.what;
        }
    }
}

TEST(ChangedRedrawTest, AStillFrameIsNotSentAgainUnlessTheSurfaceLostIt) {
    RenderFixture f;
    ASSERT_TRUE(f.gl.ok());
    f.AddSprite("Red", RenderFixture::Solid(Color::Red()), {0, 0, 0});
    f.render->SetRedrawChangesOnly(true);
    f.render->SetReuseUnchanged(true);
    f.tw.Step();  // the first frame goes straight to the screen; the second is the first kept
    f.tw.Step();
    EXPECT_FALSE(f.render->unchanged());
    f.tw.Step();
    EXPECT_TRUE(f.render->unchanged());
    EXPECT_EQ(f.render->stats().pixels, 0);
    // An exposed window: the kept frame is copied out again, nothing is drawn.
    f.render->SetReuseUnchanged(false);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    Screenshot shot = f.Frame();
    EXPECT_FALSE(f.render->unchanged());
    EXPECT_EQ(f.render->stats().pixels, 0);
    EXPECT_TRUE(Near(shot.Pixel(270, 480), Color::Red()));
    EXPECT_TRUE(Near(shot.Pixel(5, 5), Color::Black()));
}

TEST(ChangedRedrawTest, AMotionRepeatingInPlaceIsSteadyUntilSomethingComesSlidesOrChangesBelow) {
    RenderFixture f;
    ASSERT_TRUE(f.gl.ok());
    f.render->SetRedrawChangesOnly(true);
    auto* back = f.AddSprite("Back", RenderFixture::Solid(Color(0.9f, 0.8f, 0.7f, 1), 400), {0, 0, 0}, 0);
    auto* breathing = f.AddSprite("Breathing", RenderFixture::Solid(Color::Red()), {0, 0, 0}, 1);
    int phase = 0;
    auto breathe = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            breathing->transform()->SetLocalScale(vec3(1 + 0.05f * static_cast<float>(phase++ % 7)));
            f.tw.Step();
        }
    };
    breathe(20);  // steady from the second loop on
    EXPECT_GE(f.render->steadyFrames(), 12);
    f.AddSprite("Coming", RenderFixture::Solid(Color::Green()), {1, 1, 0}, 2);
    breathe(1);
    EXPECT_EQ(f.render->steadyFrames(), 0) << "a sprite came";
    breathe(14);
    EXPECT_GE(f.render->steadyFrames(), 6);
    auto* sliding = f.AddSprite("Sliding", RenderFixture::Solid(Color::Blue()), {-3, -2, 0}, 3);
    int steadiest = 0;
    for (int i = 0; i < 20; ++i) {
        sliding->transform()->SetPosition({-3 + 0.3f * static_cast<float>(i), -2, 0});
        breathe(1);
        steadiest = std::max(steadiest, f.render->steadyFrames());
    }
    EXPECT_EQ(steadiest, 0) << "a sprite slid across";
    back->color = Color(1, 1, 1, 0.9f);  // below the motion: the first change moves down the order
    breathe(1);
    EXPECT_EQ(f.render->steadyFrames(), 0) << "something below changed";
    for (int i = 0; i < 5; ++i) f.tw.Step();
    EXPECT_GE(f.render->steadyFrames(), 4) << "a still screen is steady too";
}

TEST(ChangedRedrawTest, AHintComingAndGoingOnItsPathIsSteadyFromItsSecondLoop) {
    // A hint's hand shown along its path, then hidden for a moment, again and again (the boards
    // left alone): the same places each loop, so the window may slow down.
    RenderFixture f;
    ASSERT_TRUE(f.gl.ok());
    f.render->SetRedrawChangesOnly(true);
    f.AddSprite("Back", RenderFixture::Solid(Color(0.9f, 0.8f, 0.7f, 1), 400), {0, 0, 0}, 0);
    auto* hand = f.AddSprite("Hand", RenderFixture::Solid(Color::Blue()), {0, 0, 0}, 1);
    auto loop = [&] {
        int steadiest = 0;
        for (int i = 0; i < 12; ++i) {
            hand->SetEnabled(i < 10);
            hand->transform()->SetPosition(
                {-2 + 0.4f * static_cast<float>(i), -1 + 0.2f * static_cast<float>(i), 0});
            f.tw.Step();
            steadiest = std::max(steadiest, f.render->steadyFrames());
        }
        return steadiest;
    };
    loop();
    loop();
    EXPECT_GE(loop(), 12) << "its third loop only goes where the first two went";
}
