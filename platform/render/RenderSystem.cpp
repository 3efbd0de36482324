#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <chrono>

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Gl.h"
#include "platform/render/Gpu.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/ScreenRenderer.h"
#include "platform/render/SpriteBatch.h"

RenderSystem::RenderSystem() = default;
RenderSystem::~RenderSystem() = default;

RenderSystem& RenderSystem::Install(World& world) {
    if (RenderSystem* existing = world.FindService<RenderSystem>()) return *existing;
    auto system = std::make_shared<RenderSystem>();
    world.SetService(system);
    std::weak_ptr<RenderSystem> weak = system;
    world.AddHook(FramePhase::Render, [weak] {
        if (auto s = weak.lock()) s->Render();
    });
    return *system;
}

RenderSystem* RenderSystem::Find() {
    World* w = World::CurrentOrNull();
    return w ? w->FindService<RenderSystem>() : nullptr;
}

void RenderSystem::SetDryRun(bool on) {
    m_dryRun = on;
    for (Pass& pass : m_passes) pass.batch->SetDryRun(on);
}

SpriteBatch& RenderSystem::NextPass(std::optional<Color> clear) {
    if (m_passCount == m_passes.size()) {
        m_passes.push_back({std::make_unique<SpriteBatch>(), {}});
        m_passes.back().batch->SetDryRun(m_dryRun);
    }
    Pass& pass = m_passes[m_passCount++];
    pass.clear = clear;
    return *pass.batch;
}

void RenderSystem::Render() {
    m_stats = FrameStats{};
    m_submitSeconds = 0;
    m_unchanged = false;
    bool gpu = Gpu::available() && !m_dryRun;
    if (m_skipping || (!gpu && !m_dryRun)) return;
    const auto start = std::chrono::steady_clock::now();
    FrameStats stats;
    int w = std::max(1, Screen::width), h = std::max(1, Screen::height);
    // Copied: a camera's OnDisable may not run while we walk, but keep the walk independent anyway.
    std::vector<Camera*> cameras = Camera::All();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    // Every pass is recorded first, so that a frame equal to the one on screen is not sent again.
    m_passCount = 0;
    if (cameras.empty()) NextPass(emptyColor).Begin(mat4(1), vec2(w, h));
    for (Camera* camera : cameras) DrawCamera(*camera, stats);

    if (auto* world = World::CurrentOrNull()) {
        if (auto* screen = world->FindService<ScreenRenderer>(); screen && screen->drawerCount() > 0) {
            vec2 size(static_cast<float>(w), static_cast<float>(h));
            SpriteBatch& batch = NextPass({});
            batch.Begin(glm::ortho(0.0f, size.x, 0.0f, size.y, -1.0f, 1.0f), size);
            screen->RunDrawers(batch, size);
        }
    }
    uint64_t signature = (static_cast<uint64_t>(w) << 40) ^ (static_cast<uint64_t>(h) << 20) ^
                         static_cast<uint64_t>(Gpu::generation());
    bool texturesChanged = false;
    for (size_t i = 0; i < m_passCount; ++i) {
        const Pass& pass = m_passes[i];
        stats.Add(pass.batch->Close());
        if (!m_reuseUnchanged) continue;
        signature = signature * 0x100000001B3ull ^ pass.batch->Signature(texturesChanged);
        if (pass.clear) {
            const Color& c = *pass.clear;
            signature = signature * 0x100000001B3ull ^
                        (PackColor(Color(c.r, c.g, c.b, 1)) | (static_cast<uint64_t>(c.a * 255) << 32));
        }
    }
    m_unchanged = gpu && m_reuseUnchanged && m_haveSignature && signature == m_signature && !texturesChanged;
    if (gpu && !m_unchanged) {
        glViewport(0, 0, w, h);
        glDisable(GL_SCISSOR_TEST);
        for (size_t i = 0; i < m_passCount; ++i) {
            Pass& pass = m_passes[i];
            if (pass.clear) {
                const Color& c = *pass.clear;
                glClearColor(c.r, c.g, c.b, c.a);
                glClear(GL_COLOR_BUFFER_BIT);
            }
            pass.batch->Submit();
        }
        m_signature = signature;
        m_haveSignature = m_reuseUnchanged;
    } else {
        for (size_t i = 0; i < m_passCount; ++i) m_passes[i].batch->Discard();
    }
    m_stats = stats;
    m_submitSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

FrameStats RenderSystem::Measure() {
    const FrameStats kept = m_stats;
    const double keptSeconds = m_submitSeconds;
    const bool dry = m_dryRun, skipping = m_skipping;
    SetDryRun(true);
    m_skipping = false;
    Render();
    FrameStats measured = m_stats;
    SetDryRun(dry);
    m_skipping = skipping;
    m_stats = kept;
    m_submitSeconds = keptSeconds;
    return measured;
}

void RenderSystem::DrawCamera(Camera& camera, FrameStats& stats) {
    std::optional<Color> clear;
    if (camera.clearFlags == CameraClearFlags::SolidColor) {
        const Color& c = camera.backgroundColor;
        clear = Color(c.r, c.g, c.b, 1);
    }
    SpriteBatch& batch = NextPass(clear);
    stats.cameras += 1;
    Transform* t = camera.transform();
    vec3 position = t->position();
    quat rotation = t->rotation();
    vec3 forward = rotation * vec3(0, 0, 1);

    m_sorted.clear();
    for (Renderer* r : Renderer::All()) {
        if (!(camera.cullingMask & (1 << (r->layer & 31)))) continue;
        m_sorted.emplace_back(glm::dot(r->SortPosition() - position, forward), r);
    }
    std::sort(m_sorted.begin(), m_sorted.end(), [](const auto& a, const auto& b) {
        if (a.second->sortingOrder != b.second->sortingOrder)
            return a.second->sortingOrder < b.second->sortingOrder;
        if (a.first != b.first) return a.first > b.first;
        return a.second->enableSequence() < b.second->enableSequence();
    });

    batch.Begin(camera.viewProjectionMatrix(), vec2(camera.pixelWidth(), camera.pixelHeight()));
    RenderContext context{batch,  camera, position, rotation * vec3(1, 0, 0), rotation * vec3(0, 1, 0),
                          forward};
    for (const auto& [d, r] : m_sorted) r->Draw(context);
    stats.renderers += static_cast<int>(m_sorted.size());
}
