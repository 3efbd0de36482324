// A frame in its steps: Record walks the cameras and the screen layer into passes, Plan decides what
// to send against the last frame, Submit sends it; and a pass's batches as Draw sends them into a
// region (which batches, their scissors, the pages their program reads).
#include <gtest/gtest.h>

#include "platform/core/Transform.h"
#include "platform/render/Gl.h"
#include "platform/render/ScreenRenderer.h"
#include "platform/render/SpriteBatch.h"
#include "tests/platform/render/RenderFixture.h"

namespace {
using Kind = RenderSystem::FramePlan::Kind;

// One frame through the three steps, as Render runs them (the world's own Render hook is skipped).
RenderSystem::FramePlan Step(RenderFixture& f) {
    f.render->SetSkipping(true);
    f.tw.Step();
    FrameStats stats = f.render->Record();
    RenderSystem::FramePlan plan = f.render->Plan(stats);
    f.render->Submit(plan, stats);
    return plan;
}
}  // namespace

TEST(RenderStepsTest, RecordMakesAPassPerCameraAndOneForTheScreenLayerAndSetsACoveredOneAside) {
    RenderFixture f;
    ASSERT_TRUE(f.gl.ok());
    f.AddSprite("Red", RenderFixture::Solid(Color::Red()), {0, 0, 0});
    f.AddSprite("Blue", RenderFixture::Solid(Color::Blue()), {1, 0, 0});
    f.render->SetSkipping(true);
    bool cover = false;
    f.tw.world().Service<ScreenRenderer>().AddDrawer(0, [&](ScreenRenderer& s) {
        for (int i = 0; i < 3; ++i)
            s.DrawQuad(Rect(10.0f + 40 * i, 10, 30, 30), ScreenPaint{nullptr, Color::White()});
        if (cover) s.DrawQuad(Rect(0, 0, 540, 960), ScreenPaint{nullptr, Color::Black()});
    });
    f.tw.Step();
    FrameStats stats = f.render->Record();
    EXPECT_EQ(stats.cameras, 1);
    EXPECT_EQ(stats.renderers, 2);
    ASSERT_EQ(f.render->passCount(), 2u);
    EXPECT_EQ(f.render->passQuads(0), 2);
    EXPECT_EQ(f.render->passQuads(1), 3);
    f.render->Submit(f.render->Plan(stats), stats);
    EXPECT_EQ(stats.quads, 5);

    // An opaque quad over the whole screen: what lies under it is recorded aside, undrawn.
    cover = true;
    f.tw.Step();
    stats = f.render->Record();
    ASSERT_EQ(f.render->passCount(), 2u);
    EXPECT_EQ(f.render->passQuads(0), 0);
    EXPECT_EQ(f.render->passQuads(1), 1);
    f.render->Submit(f.render->Plan(stats), stats);
    EXPECT_EQ(stats.quads, 1);
}

TEST(RenderStepsTest, PlanSendsOnlyWhatChangedAndSubmitLeavesAnUnchangedTargetAlone) {
    RenderFixture f;
    ASSERT_TRUE(f.gl.ok());
    SpriteRenderer* red = f.AddSprite("Red", RenderFixture::Solid(Color::Red()), {0, 0, 0});
    f.AddSprite("Blue", RenderFixture::Solid(Color::Blue()), {2, 3, 0});
    f.render->SetReuseUnchanged(true);
    f.render->SetSkipping(true);
    EXPECT_EQ(Step(f).kind, Kind::Whole);
    EXPECT_EQ(Step(f).kind, Kind::Unchanged);
    // Nothing is drawn for an unchanged plan: a mark made on the target stays.
    f.tw.Step();
    FrameStats stats = f.render->Record();
    const RenderSystem::FramePlan same = f.render->Plan(stats);
    ASSERT_EQ(same.kind, Kind::Unchanged);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    f.render->Submit(same, stats);
    EXPECT_TRUE(Near(Screenshot::Capture(540, 960).Pixel(270, 480), Color::Green()));
    EXPECT_TRUE(f.render->unchanged());

    red->transform()->SetPosition({0.5f, 0, 0});
    EXPECT_EQ(Step(f).kind, Kind::Whole);
    EXPECT_EQ(f.render->writtenRects().size(), 1u);

    // Redrawing changes only: the moved sprite's pixels, not the still one's nor the whole screen.
    f.render->SetRedrawChangesOnly(true);
    Step(f);
    red->transform()->SetPosition({0, 0, 0});
    const RenderSystem::FramePlan moved = Step(f);
    EXPECT_EQ(moved.kind, Kind::Changes);
    EXPECT_TRUE(moved.kept);
    const std::vector<PixelRect>& rects = f.render->plannedRects();
    ASSERT_FALSE(rects.empty());
    long area = 0;
    bool holdsCentre = false;
    for (const PixelRect& r : rects) {
        area += r.Area();
        holdsCentre = holdsCentre || (r.x0 <= 270 && r.x1 > 270 && r.y0 <= 480 && r.y1 > 480);
    }
    EXPECT_TRUE(holdsCentre);
    EXPECT_LT(area, 540L * 960 / 8);
    EXPECT_TRUE(Near(Screenshot::Capture(540, 960).Pixel(270, 480), Color::Red()));
    const RenderSystem::FramePlan still = Step(f);
    EXPECT_EQ(still.kind, Kind::Unchanged);
    EXPECT_TRUE(still.kept);
}

TEST(RenderStepsTest, DrawPlansTheBatchesThatReachARegionWithTheirScissorAndPages) {
    RenderFixture f;
    ASSERT_TRUE(f.gl.ok());
    auto one = RenderFixture::Solid(Color::Red(), 4), two = RenderFixture::Solid(Color::Blue(), 4);
    SpriteBatch batch;
    batch.SetDryRun(true);
    batch.Begin(glm::ortho(0.0f, 540.0f, 0.0f, 960.0f, -1.0f, 1.0f), vec2(540, 960));
    auto quad = [&](Texture* texture, float x0, float y0, float x1, float y1) {
        const SpriteVertex v[4] = {{{x0, y0, 0}, {0, 0}, 0xFFFFFFFFu},
                                   {{x0, y1, 0}, {0, 1}, 0xFFFFFFFFu},
                                   {{x1, y1, 0}, {1, 1}, 0xFFFFFFFFu},
                                   {{x1, y0, 0}, {1, 0}, 0xFFFFFFFFu}};
        batch.AddQuad(texture, nullptr, v);
    };
    // Batch 0: two pages, one low on the screen and one high up. Batch 1: clipped to 100..200.
    quad(one->texture.get(), 10, 10, 50, 50);
    quad(two->texture.get(), 10, 800, 50, 850);
    batch.SetClip(Rect(100, 100, 100, 100));
    quad(one->texture.get(), 90, 90, 250, 250);
    batch.SetClip(std::nullopt);
    batch.Close();

    struct Case {
        std::optional<PixelRect> region;
        std::vector<SpriteBatch::BatchDraw> draws;
    };
    const Case cases[] = {
        // Two pages in two runs: sent run by run with the one-page program.
        {std::nullopt, {{0, std::nullopt, 2, true}, {1, PixelRect{100, 100, 200, 200}, 1}}},
        // Only the low quad reaches it: the program reads the first page alone.
        {PixelRect{0, 0, 60, 60}, {{0, PixelRect{0, 0, 60, 60}, 1}}},
        {PixelRect{0, 700, 60, 900}, {{0, PixelRect{0, 700, 60, 900}, 2, true}}},
        // The clip kept inside the region.
        {PixelRect{150, 150, 400, 400}, {{1, PixelRect{150, 150, 200, 200}, 1}}},
        // Inside the clipped batch's quad but outside its clip: nothing to draw.
        {PixelRect{210, 210, 240, 240}, {}},
        {PixelRect{300, 300, 400, 400}, {}},
    };
    for (const Case& c : cases) {
        const PixelRect* region = c.region ? &*c.region : nullptr;
        const std::vector<SpriteBatch::BatchDraw>& draws = batch.PlanDraws(region);
        ASSERT_EQ(draws.size(), c.draws.size()) << (region ? region->x0 : -1);
        for (size_t i = 0; i < draws.size(); ++i) {
            EXPECT_EQ(draws[i].batch, c.draws[i].batch);
            EXPECT_EQ(draws[i].pages, c.draws[i].pages) << "batch " << draws[i].batch;
            EXPECT_EQ(draws[i].byPage, c.draws[i].byPage) << "batch " << draws[i].batch;
            ASSERT_EQ(draws[i].scissor.has_value(), c.draws[i].scissor.has_value());
            if (draws[i].scissor) {
                EXPECT_EQ(draws[i].scissor->x0, c.draws[i].scissor->x0);
                EXPECT_EQ(draws[i].scissor->y0, c.draws[i].scissor->y0);
                EXPECT_EQ(draws[i].scissor->x1, c.draws[i].scissor->x1);
                EXPECT_EQ(draws[i].scissor->y1, c.draws[i].scissor->y1);
            }
        }
    }
    batch.Discard();
}

// Quads of two pages that overlap in turn: sent as runs of one page, each quad still lands above
// those drawn before it, and a quad that overlaps nothing since its page's run joins that run.
TEST(RenderStepsTest, RunsOfOnePageDrawWhatTheBatchDraws) {
    RenderFixture f;
    ASSERT_TRUE(f.gl.ok());
    auto red = RenderFixture::Solid(Color::Red(), 4), blue = RenderFixture::Solid(Color::Blue(), 4);
    SpriteBatch batch;
    batch.Begin(glm::ortho(0.0f, 540.0f, 0.0f, 960.0f, -1.0f, 1.0f), vec2(540, 960));
    auto quad = [&](Texture* texture, float x0, float x1) {
        const SpriteVertex v[4] = {{{x0, 100, 0}, {0, 0}, 0xFFFFFFFFu},
                                   {{x0, 200, 0}, {0, 1}, 0xFFFFFFFFu},
                                   {{x1, 200, 0}, {1, 1}, 0xFFFFFFFFu},
                                   {{x1, 100, 0}, {1, 0}, 0xFFFFFFFFu}};
        batch.AddQuad(texture, nullptr, v);
    };
    quad(red->texture.get(), 100, 300);
    quad(blue->texture.get(), 200, 400);  // over the first
    quad(red->texture.get(), 350, 450);   // over the second: a run of its own
    quad(blue->texture.get(), 10, 50);    // overlaps nothing after the second: joins its run
    const FrameStats stats = batch.Close();
    EXPECT_EQ(stats.drawCalls, 1);
    const std::vector<SpriteBatch::BatchDraw>& draws = batch.PlanDraws(nullptr);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_TRUE(draws[0].byPage);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    batch.Upload();
    batch.Draw(nullptr);
    batch.Discard();
    const Screenshot shot = Screenshot::Capture(540, 960);
    const int y = 150;
    EXPECT_TRUE(Near(shot.Pixel(150, y), Color::Red()));
    EXPECT_TRUE(Near(shot.Pixel(250, y), Color::Blue()));
    EXPECT_TRUE(Near(shot.Pixel(375, y), Color::Red()));
    EXPECT_TRUE(Near(shot.Pixel(420, y), Color::Red()));
    EXPECT_TRUE(Near(shot.Pixel(30, y), Color::Blue()));
    EXPECT_TRUE(Near(shot.Pixel(30, 300), Color::Black()));
}
