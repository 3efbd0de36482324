// A screen quad that hides the whole screen lets everything drawn before it go undrawn; the frame
// must show what drawing all of it shows, and only a cover that truly hides may drop anything.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "platform/core/Transform.h"
#include "platform/render/FrameCanvas.h"
#include "platform/render/Gl.h"
#include "platform/render/ScreenRenderer.h"
#include "tests/platform/render/RenderFixture.h"

namespace {
// Turns by `degrees` about the screen's middle and scales by `scale`.
mat3 AboutMiddle(float degrees, float scale) {
    const float a = degrees * 3.14159265f / 180, c = std::cos(a) * scale, s = std::sin(a) * scale;
    const vec2 m(270, 480);
    return mat3(c, s, 0, -s, c, 0, m.x - (c * m.x - s * m.y), m.y - (s * m.x + c * m.y), 1);
}

// The frame drawn as the game draws it (kept and redrawn where it changed, or straight) and the
// same frame drawn whole with nothing dropped, read back.
struct Drawn {
    Screenshot shown, full;
    int quads = 0, fullQuads = 0;
};
Drawn DrawBoth(RenderFixture& f, bool changesOnly) {
    Drawn d;
    f.render->SetRedrawChangesOnly(changesOnly);
    f.tw.Step();
    d.quads = f.render->stats().quads;
    d.shown = Screenshot::Capture(540, 960);
    FrameCanvas canvas;
    bool fresh = false;
    EXPECT_TRUE(canvas.Bind(540, 960, fresh));
    f.render->SetRedrawChangesOnly(false);
    f.render->SetDropHidden(false);
    f.render->Render();
    f.render->SetDropHidden(true);
    d.fullQuads = f.render->stats().quads;
    d.full = Screenshot::Capture(540, 960);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return d;
}
}  // namespace

TEST(ScreenCoverTest, OnlyAnOpaqueQuadOverTheWholeScreenDropsWhatIsBelowAndThePixelsStayTheSame) {
    const Rect screen(0, 0, 540, 960);
    struct Case {
        const char* what;
        Rect rect;
        Color color;
        mat3 transform;
        bool clipped;
        bool translucentPicture;
        bool drops;
    };
    const Case cases[] = {
        {"a plain colour over the screen", screen, Color(0.2f, 0.6f, 0.9f, 1), mat3(1), false, false, true},
        {"larger than the screen, turned", screen, Color(0.9f, 0.6f, 0.2f, 1), AboutMiddle(4, 1.3f), false,
         false, true},
        {"turned, leaving the corners", screen, Color(0.9f, 0.6f, 0.2f, 1), AboutMiddle(4, 1.02f), false,
         false, false},
        {"a pixel short of the top", Rect(0, 0, 540, 959), Color(0.2f, 0.6f, 0.9f, 1), mat3(1), false, false,
         false},
        {"not quite opaque", screen, Color(0.2f, 0.6f, 0.9f, 0.98f), mat3(1), false, false, false},
        {"a picture that may hold transparent pixels", screen, Color::White(), mat3(1), false, true, false},
        {"clipped, even to the whole screen", screen, Color(0.2f, 0.6f, 0.9f, 1), mat3(1), true, false,
         false},
    };
    for (const Case& c : cases) {
        for (bool changesOnly : {false, true}) {
            SCOPED_TRACE(std::string(c.what) +
                         (changesOnly ? ", redrawn where changed" : ", drawn straight"));
            RenderFixture f;
            ASSERT_TRUE(f.gl.ok());
            f.camera->backgroundColor = Color(0.3f, 0.1f, 0.1f, 1);
            auto* moving =
                f.AddSprite("Moving", RenderFixture::Solid(Color(0.1f, 0.9f, 0.1f, 0.7f), 300), {0, 0, 0});
            auto picture = RenderFixture::Solid(Color(0.8f, 0.8f, 0.2f, 1), 16);
            auto& screenLayer = f.tw.world().Service<ScreenRenderer>();
            float x = 100;
            Color coverColor = c.color;
            screenLayer.AddDrawer(0, [&](ScreenRenderer& s) {
                s.DrawQuad(Rect(x, 300, 120, 80), ScreenPaint{nullptr, Color(1, 0, 1, 0.8f)});
                if (c.clipped) s.PushClip(screen);
                ScreenPaint cover{c.translucentPicture ? picture.get() : nullptr, coverColor};
                cover.transform = c.transform;
                s.DrawQuad(c.rect, cover);
                if (c.clipped) s.PopClip();
                s.DrawQuad(Rect(200, 600, 60, 60), ScreenPaint{nullptr, Color(0, 0, 1, 0.5f)});
            });
            // Frames in which what is under the cover moves, then one in which the cover changes.
            for (int frame = 0; frame < 4; ++frame) {
                moving->transform()->SetPosition({0.2f * static_cast<float>(frame), 0, 0});
                x += 7;
                if (frame == 3) coverColor.r *= 0.5f;
                Drawn d = DrawBoth(f, changesOnly);
                ASSERT_EQ(d.shown.rgba.size(), d.full.rgba.size());
                EXPECT_EQ(std::memcmp(d.shown.rgba.data(), d.full.rgba.data(), d.shown.rgba.size()), 0)
                    << "frame " << frame;
                if (c.drops)
                    EXPECT_EQ(d.quads, 2) << "frame " << frame << ": the cover and the quad over it";
                else
                    EXPECT_EQ(d.quads, d.fullQuads) << "frame " << frame;
            }
        }
    }
}
