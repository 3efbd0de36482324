// Every batch draws from one index buffer of the context, grown to the longest run yet: a long run
// after short ones, and short ones after it, draw every quad.
#include <gtest/gtest.h>

#include "platform/render/ScreenRenderer.h"
#include "tests/platform/render/RenderFixture.h"

TEST(SpriteBatchTest, RunsLongerThanAnyBeforeDrawEveryQuad) {
    RenderFixture f;
    ASSERT_TRUE(f.gl.ok());
    int quads = 0;
    auto& screen = f.tw.world().Service<ScreenRenderer>();
    // A grid of 4 x 4 squares 9 pixels apart, 60 a row, in one run of one state.
    screen.AddDrawer(0, [&](ScreenRenderer& s) {
        for (int q = 0; q < quads; ++q) {
            const int column = q % 60, row = q / 60;
            s.DrawQuad(Rect(static_cast<float>(column * 9), static_cast<float>(row * 9), 4, 4),
                       ScreenPaint{nullptr, Color::White()});
        }
    });
    for (int n : {10, 300, 6000, 40}) {
        quads = n;
        Screenshot shot = f.Frame();
        EXPECT_EQ(f.render->stats().quads, n);
        for (int q : {0, n / 2, n - 1}) {
            EXPECT_TRUE(Near(shot.Pixel(q % 60 * 9 + 2, q / 60 * 9 + 2), Color::White()))
                << n << " quads, quad " << q;
        }
        // Where the next square would be: nothing left over from a longer run.
        EXPECT_TRUE(Near(shot.Pixel(n % 60 * 9 + 2, n / 60 * 9 + 2), Color::Black())) << n;
    }
}
