// What a screen of sprites costs the rasteriser by the pages its call samples: four layers over a
// 540x960 frame, each cut into one quad per page (1024x1024 pages, a texel a pixel), drawn offscreen
// with two rasteriser threads, as the window has them, and finished. The call takes the program for
// that many pages; eight is what every call cost when one program served all. CPU is the process's.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/render/Gl.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ScreenRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "tests/platform/render/OffscreenGl.h"

namespace {
constexpr int kWidth = 540, kHeight = 960, kLayers = 4;

constexpr int kPage = 1024;

std::shared_ptr<Sprite> Picture(int seed) {
    std::vector<uint8_t> rgba(size_t{kPage} * kPage * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        const auto a = static_cast<uint8_t>(128 + (i / 4 + static_cast<size_t>(seed) * 13) % 128);
        rgba[i] = rgba[i + 1] = rgba[i + 2] = static_cast<uint8_t>(a / 2);
        rgba[i + 3] = a;
    }
    return Sprite::Create(Texture::FromPixels(kPage, kPage, std::move(rgba)));
}

void BM_ScreenOfPages(benchmark::State& state) {
    Log::SetEcho(false);
    setenv("LP_NUM_THREADS", "2", 0);
    OffscreenGl gl(kWidth, kHeight);
    if (!gl.ok()) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    const int pages = static_cast<int>(state.range(0));
    World world;
    world.CreateScene("Bench");
    RenderSystem& render = RenderSystem::Install(world);
    std::vector<std::shared_ptr<Sprite>> pictures;
    for (int i = 0; i < pages; ++i) pictures.push_back(Picture(i));
    world.Service<ScreenRenderer>().AddDrawer(0, [&](ScreenRenderer& s) {
        const float band = static_cast<float>(kHeight) / static_cast<float>(pages);
        for (int layer = 0; layer < kLayers; ++layer)
            for (int p = 0; p < pages; ++p)
                s.DrawQuadUV(Rect(0, band * static_cast<float>(p), kWidth, band), vec2(0),
                             vec2(kWidth, band) / static_cast<float>(kPage),
                             ScreenPaint{pictures[static_cast<size_t>(p)].get()});
    });
    world.Step(1.0f / 60);
    glFinish();
    for (auto _ : state) {
        render.Render();
        glFinish();
    }
    state.counters["drawCalls"] = render.stats().drawCalls;
    state.counters["pixels"] = kWidth * kHeight * kLayers;
}
BENCHMARK(BM_ScreenOfPages)
    ->DenseRange(1, 8)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
}  // namespace
