/*
 * Draws rectangles through the screen renderer into an offscreen frame and compares single pixels,
 * draw calls and quad counts with worked-out values. A test builds a fixture, registers a callback
 * with AddDrawer, renders with Frame, then reads the screenshot and the statistics. Sprites and
 * materials reach the paint as raw pointers, so they are held in locals that outlive the frame.
 * Coordinates are pixels from the bottom-left corner, for the rectangles and the probes alike.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/ScreenRenderer.h"
#include "tests/platform/render/RenderFixture.h"

namespace {
const Color kWhite = Color::White(), kBlack = Color::Black(), kRed = Color::Red(), kGreen = Color::Green();

struct Probe {
    int x, y;
    Color expected;
};

// 30 × 30 pixels: a red frame 10 pixels wide around a green middle, with 10-pixel slicing borders.
std::shared_ptr<Sprite> Framed() {
    std::vector<uint8_t> rgba(size_t{30} * 30 * 4);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
            // Texels 10 to 19 on both axes are the green middle; 9 and 20 already belong to the
            // frame.
            bool frame = x < 10 || y < 10 || x >= 20 || y >= 20;
            // Rows of four-byte texels: x 2, y 1 is texel 32 and starts at byte 128.
            uint8_t* p = &rgba[(static_cast<size_t>(y) * 30 + x) * 4];
            p[0] = frame ? 255 : 0;
            p[1] = frame ? 0 : 255;
            p[2] = 0;
            p[3] = 255;
        }
    }
    auto s = Sprite::Create(Texture::FromPixels(30, 30, std::move(rgba)));
    // Stretched to 200 pixels wide, the ten middle texels cover 180 pixels, 18 each. The probe at
    // x 113 is 3 pixels into the first, where smoothing would mix in the red beside it.
    s->texture->smooth = false;
    s->border = vec4(10);
    return s;
}
}  // namespace

// Each case draws into a fresh fixture, so no clip, drawer or pixel carries over from the one
// before. Probes sit a few pixels away from the edges, on both sides, so a wrong extent shows
// without depending on how an edge pixel is rounded.
TEST(ScreenDrawTest, QuadsClipsFillsAndSlicesLandOnTheirPixels) {
    auto framed = Framed();
    ScreenPaint white;
    struct Case {
        const char* what;
        std::function<void(ScreenRenderer&)> draw;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        {"a quad covers its rectangle, origin bottom-left",
         [&](ScreenRenderer& s) { s.DrawQuad(Rect(100, 200, 50, 40), white); },
         {{101, 201, kWhite}, {148, 238, kWhite}, {98, 220, kBlack}, {152, 220, kBlack}, {120, 242, kBlack}}},
        {"the paint's transform moves it",
         [&](ScreenRenderer& s) {
             ScreenPaint moved = white;
             // The matrix is given column by column, so the offset stands in the third column. The
             // quad moves from x 100..150 to 400..450: 420 is lit and its old place at 120 stays
             // black.
             moved.transform = mat3(1, 0, 0, 0, 1, 0, 300, 0, 1);  // translate by (300, 0)
             s.DrawQuad(Rect(100, 200, 50, 40), moved);
         },
         {{420, 220, kWhite}, {120, 220, kBlack}}},
        {"a clip cuts it; nested clips intersect",
         [&](ScreenRenderer& s) {
             s.PushClip(Rect(0, 0, 120, 960));
             // The two clips share x 110..120. Of the quad's 100..150, pixel 105 passes the first
             // clip alone and 130 the second alone, so both stay black; 115 passes both.
             s.PushClip(Rect(110, 0, 400, 960));
             s.DrawQuad(Rect(100, 200, 50, 40), white);
             // One pop for each push. The quad at x 300 is outside the first clip, so it appears
             // only if that one is gone too.
             s.PopClip();
             s.PopClip();
             s.DrawQuad(Rect(300, 200, 20, 20), white);  // after the pops: unclipped
         },
         {{115, 220, kWhite}, {105, 220, kBlack}, {130, 220, kBlack}, {310, 210, kWhite}}},
        {"horizontal fill from the left, then from the right",
         [&](ScreenRenderer& s) {
             // The last argument picks the side to start from. Half from the left lights x
             // 100..150; a quarter from the right, in the next call, lights 175..200.
             s.DrawFilled(Rect(100, 200, 100, 40), white, FillMethod::Horizontal, 0.5f, 0);
             s.DrawFilled(Rect(100, 300, 100, 40), white, FillMethod::Horizontal, 0.25f, 1);
         },
         {{120, 220, kWhite}, {180, 220, kBlack}, {190, 320, kWhite}, {160, 320, kBlack}}},
        {"vertical fill from the bottom",
         [&](ScreenRenderer& s) {
             // A quarter of 100 pixels lights y 200..225, so 210 is white and 240 black.
             s.DrawFilled(Rect(100, 200, 40, 100), white, FillMethod::Vertical, 0.25f, 0);
         },
         {{120, 210, kWhite}, {120, 240, kBlack}}},
        {"radial quarter from the top, clockwise: the top-right quarter",
         [&](ScreenRenderer& s) {
             // The centre is (150, 250), and the four probes stand 20 pixels from it along both
             // axes, one in each quarter. Start 2 is the top here, while 2 is not used by the
             // straight fills above.
             s.DrawFilled(Rect(100, 200, 100, 100), white, FillMethod::Radial360, 0.25f, 2);
         },
         {{170, 270, kWhite}, {130, 270, kBlack}, {170, 230, kBlack}, {130, 230, kBlack}}},
        {"radial three quarters counter-clockwise from the bottom leaves the bottom-left quarter",
         [&](ScreenRenderer& s) {
             // The final false reverses the sweep: from the bottom it passes right, top and left,
             // and stops before the bottom-left quarter.
             s.DrawFilled(Rect(100, 200, 100, 100), white, FillMethod::Radial360, 0.75f, 0, false);
         },
         {{170, 230, kWhite}, {170, 270, kWhite}, {130, 270, kWhite}, {130, 230, kBlack}}},
        {"nine-slice: borders keep their 10 pixels, the middle stretches",
         [&](ScreenRenderer& s) {
             ScreenPaint p;
             p.sprite = framed.get();
             // The borders take x 100..110 and 290..300. Plain stretching would make the red frame
             // about 67 pixels wide, and the probe at x 113 would be red instead of green.
             s.DrawSliced(Rect(100, 200, 200, 100), p);
         },
         {{104, 204, kRed},
          {107, 250, kRed},
          {113, 250, kGreen},
          {200, 250, kGreen},
          {296, 250, kRed},
          {200, 294, kRed}}},
    };
    for (const Case& c : cases) {
        RenderFixture f;
        // A failed assertion returns from the whole test, so without a context the remaining cases
        // are not tried.
        ASSERT_TRUE(f.gl.ok());
        auto& screen = f.tw.world().Service<ScreenRenderer>();
        screen.AddDrawer(0, c.draw);
        Screenshot shot = f.Frame();
        for (const Probe& p : c.probes) {
            EXPECT_TRUE(Near(shot.Pixel(p.x, p.y), p.expected)) << c.what << " at " << p.x << ", " << p.y;
        }
    }
}

// The drawer with order 5 is registered before the one with order 1, so the red pixel on top shows
// that the order number decides, not the order of registration.
TEST(ScreenDrawTest, DrawersRunInOrderAboveTheWorldAndBatch) {
    RenderFixture f;
    ASSERT_TRUE(f.gl.ok());
    f.AddSprite("World", RenderFixture::Solid(kGreen, 500), {0, 0, 0});  // fills the middle
    auto& screen = f.tw.world().Service<ScreenRenderer>();
    ScreenPaint red{nullptr, kRed}, white;
    screen.AddDrawer(5, [&](ScreenRenderer& s) { s.DrawQuad(Rect(250, 470, 20, 20), red); });
    // The returned handle is kept because RemoveDrawer needs it later.
    auto under = screen.AddDrawer(1, [&](ScreenRenderer& s) {
        s.DrawQuad(Rect(240, 460, 40, 40), white);
        for (int i = 0; i < 99; ++i) s.DrawQuad(Rect(float(i), 0, 1, 1), white);  // same state: one batch
    });
    Screenshot shot = f.Frame();
    EXPECT_TRUE(Near(shot.Pixel(260, 480), kRed));    // higher order on top
    EXPECT_TRUE(Near(shot.Pixel(245, 465), kWhite));  // the interface covers the world
    EXPECT_TRUE(Near(shot.Pixel(200, 400), kGreen));
    // World: one call; screen: the white run and the red quad share texture and material too.
    EXPECT_EQ(f.render->stats().drawCalls, 2);
    // One world sprite, 100 white quads (the large one and 99 small ones) and one red quad: 102.
    EXPECT_EQ(f.render->stats().quads, 1 + 100 + 1);

    // With the white quad gone, pixel (245, 465) shows the world again; the red quad starts at x
    // 250 and does not reach it.
    screen.RemoveDrawer(under);
    shot = f.Frame();
    EXPECT_TRUE(Near(shot.Pixel(245, 465), kGreen));
}

TEST(ScreenDrawTest, InterleavedStatesMergeWhereNothingBetweenOverlapsAndKeepThePicture) {
    // Two states drawn A, B, A: the second A joins the first unless it overlaps B. B has a material
    // of its own (textures alone do not part quads of the default material).
    auto a = RenderFixture::Solid(kRed, 10), b = RenderFixture::Solid(kGreen, 10);
    // Lives outside the loop because the paints point to it while the frames are drawn.
    Material own;
    struct Case {
        const char* what;
        Rect secondA;
        int drawCalls;
        Probe probe;
    };
    // B covers x 100..140. Drawn apart, both A quads go into one call and B into another, which
    // makes 2. A second A starting at 120 or 140 has to stay after B, which makes 3.
    const Case cases[] = {
        {"apart", Rect(300, 100, 40, 40), 2, {320, 120, kRed}},
        {"over B", Rect(120, 100, 40, 40), 3, {130, 120, kRed}},      // A on top of B where they meet
        {"touching B", Rect(140, 100, 40, 40), 3, {150, 120, kRed}},  // edges meet: order kept
    };
    for (const Case& c : cases) {
        RenderFixture f;
        ASSERT_TRUE(f.gl.ok());
        auto& screen = f.tw.world().Service<ScreenRenderer>();
        screen.AddDrawer(0, [&](ScreenRenderer& s) {
            s.DrawQuad(Rect(20, 100, 40, 40), ScreenPaint{a.get()});
            // The three calls must keep this order, since the case is about the second A being
            // moved in front of B.
            s.DrawQuad(Rect(100, 100, 40, 40), ScreenPaint{b.get(), kWhite, &own});
            s.DrawQuad(c.secondA, ScreenPaint{a.get()});
        });
        Screenshot shot = f.Frame();
        EXPECT_EQ(f.render->stats().drawCalls, c.drawCalls) << c.what;
        EXPECT_TRUE(Near(shot.Pixel(c.probe.x, c.probe.y), c.probe.expected)) << c.what;
        EXPECT_TRUE(Near(shot.Pixel(105, 105), kGreen)) << c.what;
        EXPECT_TRUE(Near(shot.Pixel(25, 105), kRed)) << c.what;
    }
}

TEST(ScreenDrawTest, QuadsOfManyTexturesShareADrawCallAndEachShowsItsOwnPicture) {
    // Overlapping quads of twelve textures in turn: the default material fills a call's pages (eight),
    // a quad of another material in between still parts them, and every quad keeps its picture.
    std::vector<Color> colors;
    std::vector<std::shared_ptr<Sprite>> pictures;
    for (int i = 0; i < 12; ++i) {
        // Neighbours differ by at least half in blue, so a quad drawn with the next texture's
        // picture cannot pass as its own.
        colors.emplace_back(i / 11.0f, 1 - i / 11.0f, (i % 3) / 2.0f);
        pictures.push_back(RenderFixture::Solid(colors.back(), 10));
    }
    const Color kBlue(0, 0, 1);
    Material own;
    own.SetColor(kBlue);
    struct Case {
        const char* what;
        bool ownInBetween;  // a white quad of the blue material over the sixth, under the seventh
        int drawCalls;
    };
    // Twelve textures at eight a call need 8 + 4, two calls. With the blue quad in between it is
    // six, one and six, three calls.
    const Case cases[] = {{"pages only", false, 2}, {"another material between", true, 3}};
    for (const Case& c : cases) {
        RenderFixture f;
        ASSERT_TRUE(f.gl.ok());
        auto& screen = f.tw.world().Service<ScreenRenderer>();
        screen.AddDrawer(0, [&](ScreenRenderer& s) {
            for (int i = 0; i < 12; ++i) {
                // Each covers the last ten pixels of the one before it.
                s.DrawQuad(Rect(20.0f + 30 * i, 100, 40, 40), ScreenPaint{pictures[i].get()});
                // The blue quad spans x 185..205 and the seventh picture starts at 200. That
                // overlap of 5 pixels keeps the seventh from joining the first call, and each
                // later picture overlaps the one before it.
                if (i == 5 && c.ownInBetween)
                    s.DrawQuad(Rect(185, 60, 20, 100), ScreenPaint{nullptr, kWhite, &own});
            }
        });
        Screenshot shot = f.Frame();
        EXPECT_EQ(f.render->stats().drawCalls, c.drawCalls) << c.what;
        for (int i = 0; i < 12; ++i) {
            // Picture i spans 20 + 30i to 60 + 30i. Offset 32 is just past the previous picture's
            // end at 30; offset 57 lies in the strip shared with the next, which must be on top.
            // For i = 5 these are x 182 and 207, on either side of the blue quad.
            EXPECT_TRUE(Near(shot.Pixel(32 + 30 * i, 120), colors[i])) << c.what << ", quad " << i;
            if (i < 11) {
                EXPECT_TRUE(Near(shot.Pixel(57 + 30 * i, 120), colors[i + 1])) << c.what << ", seam " << i;
            }
        }
        if (c.ownInBetween) {
            EXPECT_TRUE(Near(shot.Pixel(192, 120), kBlue));
        }
    }
}
