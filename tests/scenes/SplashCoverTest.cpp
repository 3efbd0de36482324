// The splash hides the whole screen, so the room, her and the menu behind it go undrawn until it
// fades; every frame through the splash and its fade must show what drawing all of it shows.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/render/FrameCanvas.h"
#include "platform/render/Gl.h"
#include "tests/scenes/GameScene.h"

TEST(SplashCoverTest, FramesThroughTheSplashAndItsFadeShowWhatAFullDrawShows) {
    GameScene g({540, 960}, 0, true, {}, 0);
    ASSERT_TRUE(g.gl->ok());
    RenderSystem* render = RenderSystem::Find();
    render->SetSkipping(false);
    const int w = g.size.width, h = g.size.height;
    int dropped = 0, compared = 0;
    // Drawn as a window draws (kept, redrawn where changed): the bar fills for 3 s, the splash
    // fades in 0.3 s.
    for (int frame = 0; frame < 216; ++frame) {
        render->SetRedrawChangesOnly(true);
        g.w.Frames(1);
        const int quads = render->stats().quads;
        // Each frame of the fade and around it; now and then while the bar fills.
        if (frame % 15 != 0 && (frame < 170 || frame > 205)) continue;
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
    EXPECT_GE(dropped, 12) << "of " << compared << ": the splash frames should leave what it hides undrawn";
    EXPECT_LT(dropped, compared) << "the fade shows what was hidden";
}
