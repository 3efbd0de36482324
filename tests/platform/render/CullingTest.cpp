// Quads wholly off screen or outside their clip are not drawn: a picture coming onto the screen
// and leaving it again, turned, scaled or clipped, shows frame by frame what drawing every quad
// shows, and its page is not uploaded while nothing of it is on screen.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/core/Transform.h"
#include "platform/render/ScreenRenderer.h"
#include "tests/platform/render/FullRedraw.h"
#include "tests/platform/render/RenderFixture.h"

namespace {
bool Same(const Screenshot& a, const Screenshot& b) {
    return a.rgba.size() == b.rgba.size() && std::memcmp(a.rgba.data(), b.rgba.data(), a.rgba.size()) == 0;
}

mat3 Turned(vec2 centre, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    mat3 m(1);
    m[0] = vec3(c, s, 0);
    m[1] = vec3(-s, c, 0);
    m[2] = vec3(centre - vec2(c * centre.x - s * centre.y, s * centre.x + c * centre.y), 1);
    return m;
}
}  // namespace

TEST(CullingTest, PicturesComingOnScreenAndLeavingShowWhatDrawingEveryQuadShows) {
    // The camera sees x in about [-3.25, 3.25] and y in [-5.77, 5.77] units at the sprites' depth.
    struct Step {
        const char* what;
        vec3 position;  // the bar: 6 x 0.2 units, turned about z
        float turn;     // radians
        float screenX;  // the left of a 60 x 60 screen quad, clipped to x in [100, 300)
        float screenTurn;
        int drawn;  // of the bar and the screen quad
    };
    const Step steps[] = {
        {"both off: the bar right of the screen, the quad left of its clip", {7, 0, 0}, 0, 20, 0, 0},
        {"the bar's end comes on", {6.2f, 0, 0}, 0, 20, 0, 1},
        {"the bar on screen, the quad just inside its clip", {0, 0, 0}, 0, 41, 0, 2},
        {"the bar upright just off the right edge", {4.6f, 0, 0}, 1.5708f, 41, 0, 1},
        {"turned, a corner of it reaches in", {4.6f, 0, 0}, 1.0472f, 39, 0, 1},
        {"the quad turned: a corner of it reaches into its clip", {4.6f, 0, 0}, 1.0472f, 39, 0.7854f, 2},
        {"the bar above the screen, the quad a pixel right of its clip", {0, 6.5f, 0}, 0, 302, 0, 0},
        {"the quad in the clip's right edge", {0, 6.5f, 0}, 0, 250, 0, 1},
        {"the bar below the screen, the quad on screen right of its clip", {0, -7, 0}, 0.3f, 320, 0, 0},
        {"both back in", {1, -2, 0}, 0.3f, 150, 0.3f, 2},
    };
    for (bool targetKeeps : {false, true}) {
        SCOPED_TRACE(targetKeeps ? "kept in the target" : "kept apart");
        RenderFixture f;
        ASSERT_TRUE(f.gl.ok());
        f.render->SetTargetKeepsFrame(targetKeeps);
        f.render->SetRedrawChangesOnly(true);
        f.camera->backgroundColor = Color(0.2f, 0.3f, 0.4f, 1);
        f.AddSprite("Back", RenderFixture::Solid(Color(0.9f, 0.8f, 0.7f, 1), 300), {0, 0, 0}, 0);
        auto barPicture = RenderFixture::Solid(Color(0, 0.5f, 1, 0.8f));
        Texture* barPage = barPicture->texture.get();
        auto* bar = f.AddSprite("Bar", barPicture, {7, 0, 0}, 1);
        bar->transform()->SetLocalScale({6, 0.2f, 1});
        auto quadPicture = RenderFixture::Solid(Color(1, 0.2f, 0, 0.7f), 8);
        Texture* quadPage = quadPicture->texture.get();
        const Step* now = &steps[0];
        auto& screen = f.tw.world().Service<ScreenRenderer>();
        screen.AddDrawer(0, [&](ScreenRenderer& s) {
            s.PushClip(Rect(100, 100, 200, 760));
            ScreenPaint paint{quadPicture.get()};
            const Rect rect(now->screenX, 400, 60, 60);
            paint.transform = Turned(rect.center(), now->screenTurn);
            s.DrawQuad(rect, paint);
            s.PopClip();
        });
        Screenshot shown;
        for (const Step& s : steps) {
            now = &s;
            bar->transform()->SetPosition(s.position);
            bar->transform()->SetRotation(quat(vec3(0, 0, s.turn)));
            f.tw.Step();
            const FrameStats stats = f.render->stats();
            EXPECT_EQ(stats.quads, 1 + s.drawn) << s.what;
            if (&s == &steps[0]) {
                EXPECT_TRUE(barPage->dirty() && quadPage->dirty())
                    << "pictures never on screen stay unloaded";
            }
            Screenshot kept = Screenshot::Capture(540, 960);
            if (targetKeeps && !shown.rgba.empty()) {
                EXPECT_EQ(ChangedOutside(shown, kept, f.render->writtenRects()), -1) << s.what;
            }
            Screenshot full = FullRedraw(*f.render, 540, 960);
            EXPECT_TRUE(Same(kept, full)) << s.what;
            shown = std::move(kept);
        }
    }
}
