// One frame of 2,000 sprites of one atlas, spread in depth and drawing order: the CPU cost of sorting
// and batching them (no GL calls), and the same frame drawn offscreen for real.
#include <benchmark/benchmark.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "tests/platform/render/OffscreenGl.h"

namespace {
constexpr int kSprites = 2000;

// New is given no world here, so callers create a World and its scene before calling this.
void Populate() {
    GameObject::New("Camera")->AddComponent<Camera>()->transform()->SetPosition({0, 0, -10});
    auto atlas = Texture::FromPixels(256, 256, std::vector<uint8_t>(size_t{256} * 256 * 4, 255));
    std::vector<std::shared_ptr<Sprite>> pictures;
    for (int i = 0; i < 64; ++i) {
        auto s = std::make_shared<Sprite>();
        s->texture = atlas;
        const int row = i / 8;
        // The 256-pixel atlas is cut into 8 by 8 cells of 32 pixels: picture 10 is column 2, row
        // 1, giving Rect(64, 32, 32, 32).
        s->textureRect = Rect(float(i % 8) * 32, float(row) * 32, 32, 32);
        s->size = {32, 32};
        pictures.push_back(s);
    }
    for (int i = 0; i < kSprites; ++i) {
        GameObject* g = GameObject::New("Sprite");
        const int row = i / 40;
        // The sprites form 40 columns by 50 rows: sprite 1999 is column 39, row 49, at x 2.85, y
        // 4.8, depth 1.
        g->transform()->SetPosition({float(i % 40) * 0.15f - 3, float(row) * 0.2f - 5, float(i % 9)});
        auto* r = g->AddComponent<SpriteRenderer>();
        r->sprite = pictures[static_cast<size_t>(i) % pictures.size()];
        // Orders cycle through 0 to 2 and depths through 0 to 8; as 9 is a multiple of 3, sprites
        // at one depth share one order.
        r->sortingOrder = i % 3;
    }
}

void Report(benchmark::State& state, const RenderSystem& render) {
    state.counters["sprites"] = kSprites;
    state.counters["drawCalls"] = render.stats().drawCalls;
    state.counters["quads"] = render.stats().quads;
}

void BM_Submit2000Sprites(benchmark::State& state) {
    Log::SetEcho(false);
    World world;
    world.CreateScene("Bench");
    RenderSystem render;
    // Set before the first Render, since this benchmark creates no GL context to draw into.
    render.SetDryRun(true);
    Populate();
    world.Step(1.0f / 60);
    for (auto _ : state) render.Render();
    Report(state, render);
}
BENCHMARK(BM_Submit2000Sprites);

void BM_Draw2000SpritesOffscreen(benchmark::State& state) {
    Log::SetEcho(false);
    // Declared before the world and the render system, so that it is destroyed after both.
    OffscreenGl gl(540, 960);
    if (!gl.ok()) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    World world;
    world.CreateScene("Bench");
    RenderSystem render;
    Populate();
    world.Step(1.0f / 60);
    for (auto _ : state) render.Render();
    Report(state, render);
}
BENCHMARK(BM_Draw2000SpritesOffscreen);
}  // namespace
