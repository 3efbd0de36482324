// A call of the default sprite shader takes the smallest program that holds its pages; whatever the
// count, the picture must be the one the eight-page program draws.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/ScreenRenderer.h"
#include "platform/render/Shader.h"
#include "tests/platform/render/RenderFixture.h"

namespace {
// 16 x 16 texels of a gradient with changing alpha (premultiplied), different for each `seed`, so
// that filtering and blending show any texel read from the wrong page.
std::shared_ptr<Sprite> Gradient(int seed) {
    std::vector<uint8_t> rgba(size_t{16} * 16 * 4);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            uint8_t* p = &rgba[(static_cast<size_t>(y) * 16 + x) * 4];
            const int a = 64 + (x * 11 + y * 5 + seed * 37) % 192;
            p[0] = static_cast<uint8_t>((x * 16 + seed * 50) % 256 * a / 255);
            p[1] = static_cast<uint8_t>((y * 16 + seed * 90) % 256 * a / 255);
            p[2] = static_cast<uint8_t>((seed * 70) % 256 * a / 255);
            p[3] = static_cast<uint8_t>(a);
        }
    }
    return Sprite::Create(Texture::FromPixels(16, 16, std::move(rgba)));
}

// Overlapping quads of `pages` textures, each scaled by a fraction of a texel and tinted, through
// `material`, all on screen (quads off it are not drawn); returns the frame's pixels.
Screenshot Draw(int pages, const Material& material, int& drawCalls) {
    RenderFixture f;
    if (!f.gl.ok()) return {};
    std::vector<std::shared_ptr<Sprite>> pictures;
    for (int i = 0; i < pages; ++i) pictures.push_back(Gradient(i));
    auto& screen = f.tw.world().Service<ScreenRenderer>();
    screen.AddDrawer(0, [&](ScreenRenderer& s) {
        for (int i = 0; i < pages; ++i) {
            const Color tint(1, 1 - 0.05f * i, 0.6f + 0.03f * i, 0.95f - 0.04f * i);
            s.DrawQuad(Rect(10.3f + 30.1f * i, 100.6f + 9.1f * i, 61.4f, 53.2f),
                       ScreenPaint{pictures[static_cast<size_t>(i)].get(), tint, &material});
        }
    });
    Screenshot shot = f.Frame();
    drawCalls = f.render->stats().drawCalls;
    return shot;
}
}  // namespace

TEST(SpritePagesTest, EveryPageCountDrawsWhatTheEightPageProgramDraws) {
    const Color tint(0.9f, 1, 0.8f, 0.85f);
    Material shared;  // the default sprite shader: quads of several textures share a call
    shared.SetColor(tint);
    // The same program text as a shader of its own: every quad is a call of the eight-page program.
    auto eight = Shader::FromSource("eight pages", Shader::Default()->vertexSource(),
                                    Shader::Default()->fragmentSource());
    Material reference(eight);
    reference.SetColor(tint);
    for (int pages : {1, 2, 3, 4, 5, 7, 8, 9, 12, 16}) {
        int calls = 0, referenceCalls = 0;
        const Screenshot shot = Draw(pages, shared, calls);
        const Screenshot expected = Draw(pages, reference, referenceCalls);
        ASSERT_FALSE(shot.rgba.empty());
        EXPECT_EQ(calls, (pages + 7) / 8) << pages << " pages";
        EXPECT_EQ(referenceCalls, pages) << pages << " pages";
        ASSERT_EQ(shot.rgba.size(), expected.rgba.size());
        EXPECT_EQ(std::memcmp(shot.rgba.data(), expected.rgba.data(), shot.rgba.size()), 0)
            << pages << " pages";
    }
}
