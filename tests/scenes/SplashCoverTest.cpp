// The splash hides the whole screen, so the room, her and the menu behind it go undrawn until it
// fades; every frame through the splash and its fade must show what drawing all of it shows.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/render/FrameCanvas.h"
#include "platform/render/Gl.h"
#include "platform/ui/Image.h"
#include "tests/scenes/GameScene.h"
#include "widgets/SplashScreen.h"

TEST(SplashCoverTest, FramesThroughTheSplashAndItsFadeShowWhatAFullDrawShows) {
    GameScene g({540, 960}, 0, true, {}, 0);
    ASSERT_TRUE(g.gl->ok());
    RenderSystem* render = RenderSystem::Find();
    render->SetSkipping(false);
    SplashScreen* splash = SplashScreen::instance.Get();
    ASSERT_NE(splash, nullptr);
    const int w = g.size.width, h = g.size.height;
    int dropped = 0, compared = 0, fadeFrom = -1;
    // Drawn as a window draws (kept, redrawn where changed): the bar fills, the splash fades in 0.3 s.
    // Every frame is compared with drawing all of it.
    for (int frame = 0; fadeFrom < 0 || frame < fadeFrom + 24; ++frame) {
        ASSERT_LT(frame, 600) << "the splash never faded";
        render->SetRedrawChangesOnly(true);
        g.w.Frames(1);
        const int quads = render->stats().quads;
        if (fadeFrom < 0 && splash->BackgroindImage->alpha() < 1) fadeFrom = frame;
        Screenshot shown = Screenshot::Capture(w, h);
        FrameCanvas canvas;
        bool fresh = false;
        ASSERT_TRUE(canvas.Bind(w, h, fresh));
        render->SetRedrawChangesOnly(false);
        render->SetDropHidden(false);
        render->Render();
        render->SetDropHidden(true);
        const int all = render->stats().quads;
        Screenshot full = Screenshot::Capture(w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        ++compared;
        if (quads < all) ++dropped;
        EXPECT_EQ(std::memcmp(shown.rgba.data(), full.rgba.data(), shown.rgba.size()), 0)
            << "frame " << frame << " differs from drawing all of it";
    }
    EXPECT_GE(dropped, fadeFrom - 1) << "of " << compared
                                     << ": the splash frames should leave what it hides undrawn";
    EXPECT_LT(dropped, compared) << "the fade shows what was hidden";
}

// As in a window, what the splash hides is made ready while it stays (its pages uploaded, its passes
// drawn ahead a piece a frame), and a bar quicker than that waits for it before the fade.
TEST(SplashCoverTest, ABarQuickerThanTheReadyingWaitsForIt) {
    GameScene g({540, 960}, 0, true, {}, 0);
    ASSERT_TRUE(g.gl->ok());
    RenderSystem* render = RenderSystem::Find();
    render->SetSkipping(false);
    render->SetRedrawChangesOnly(true);
    render->SetReadiesAhead(true);
    SplashScreen* splash = SplashScreen::instance.Get();
    ASSERT_NE(splash, nullptr);
    splash->durationTime = 0.05f;  // three frames
    int fadeFrom = -1, readying = 0;
    for (int frame = 0; frame < 120 && fadeFrom < 0; ++frame) {
        g.w.Frames(1);
        readying += render->readyingHidden() ? 1 : 0;
        if (splash->BackgroindImage->alpha() < 1) fadeFrom = frame;
    }
    ASSERT_GT(fadeFrom, 0) << "the splash never faded";
    EXPECT_GT(fadeFrom, 5) << "the fade began before what the splash hides was ready";
    EXPECT_LT(fadeFrom, 5 + static_cast<int>(SplashScreen::kMostHoldSeconds * 60));
    EXPECT_GE(readying, fadeFrom - 3);
    EXPECT_FALSE(render->readyingHidden());
}
