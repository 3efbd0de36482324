#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameCanvas.h"
#include "platform/render/Gl.h"
#include "platform/render/Gpu.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/ScreenRenderer.h"
#include "platform/render/SpriteBatch.h"
#include "platform/render/Texture.h"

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
    if (m_passCount == m_passes.size()) m_passes.emplace_back().batch = std::make_unique<SpriteBatch>();
    Pass& pass = m_passes[m_passCount++];
    pass.batch->SetDryRun(m_dryRun);
    pass.batch->SetCulling(m_culling);
    pass.clear = clear;
    return *pass.batch;
}

void RenderSystem::Render() {
    m_stats = FrameStats{};
    m_submitSeconds = 0;
    m_written.clear();
    m_unchanged = false;
    const bool gpu = Gpu::available() && !m_dryRun;
    if (m_skipping || (!gpu && !m_dryRun)) return;
    const auto start = std::chrono::steady_clock::now();
    FrameStats stats = Record();
    const FramePlan plan = Plan(stats);
    Submit(plan, stats);
    PrepareHidden(gpu, plan.width, plan.height);
    m_stats = stats;
    m_submitSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

FrameStats RenderSystem::Record() {
    FrameStats stats;
    const int w = std::max(1, Screen::width), h = std::max(1, Screen::height);
    // Copied: a camera's OnDisable may not run while we walk, but keep the walk independent anyway.
    std::vector<Camera*> cameras = Camera::All();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    // Every pass is recorded first, so that a frame equal to the one on screen is not sent again.
    m_passCount = 0;
    if (cameras.empty()) NextPass(emptyColor).Begin(mat4(1), vec2(w, h));
    for (Camera* camera : cameras) DrawCamera(*camera, stats);

    m_hiddenCount = 0;
    if (auto* world = World::CurrentOrNull()) {
        if (auto* screen = world->FindService<ScreenRenderer>(); screen && screen->drawerCount() > 0) {
            vec2 size(static_cast<float>(w), static_cast<float>(h));
            SpriteBatch& batch = NextPass({});
            batch.Begin(glm::ortho(0.0f, size.x, 0.0f, size.y, -1.0f, 1.0f), size);
            if (!m_afterCover) m_afterCover = std::make_unique<SpriteBatch>();
            m_afterCover->SetDryRun(m_dryRun);
            m_afterCover->SetCulling(m_culling);
            screen->RunDrawers(batch, size, m_dropHidden ? m_afterCover.get() : nullptr);
            if (screen->covered()) SetCoveredAside();
        }
    }
    return stats;
}

RenderSystem::FramePlan RenderSystem::Plan(FrameStats& stats) {
    FramePlan plan;
    plan.width = std::max(1, Screen::width);
    plan.height = std::max(1, Screen::height);
    const bool gpu = Gpu::available() && !m_dryRun;
    // The first frame goes straight to the target: there is nothing kept to redraw from yet, and
    // the kept frame and its copy can wait for the second.
    const bool changesOnly = gpu && m_changesOnly && m_framesDrawn > 0;
    if (gpu) ++m_framesDrawn;
    const bool planned = changesOnly && PlanChanges(plan.width, plan.height, plan.target);
    uint64_t signature = (static_cast<uint64_t>(plan.width) << 40) ^
                         (static_cast<uint64_t>(plan.height) << 20) ^
                         static_cast<uint64_t>(Gpu::generation());
    bool texturesChanged = false;
    for (size_t i = 0; i < m_passCount; ++i) {
        const Pass& pass = m_passes[i];
        stats.Add(pass.batch->Close(planned && m_below.active && i == m_below.pass ? m_below.quads : -1));
        if (!m_reuseUnchanged || changesOnly) continue;
        signature = signature * 0x100000001B3ull ^ pass.batch->Signature(texturesChanged);
        if (pass.clear) {
            const Color& c = *pass.clear;
            signature = signature * 0x100000001B3ull ^
                        (PackColor(Color(c.r, c.g, c.b, 1)) | (static_cast<uint64_t>(c.a * 255) << 32));
        }
    }
    plan.signature = signature;
    if (planned) {
        plan.kind =
            m_rects.empty() && m_reuseUnchanged ? FramePlan::Kind::Unchanged : FramePlan::Kind::Changes;
    } else if (!gpu) {
        plan.kind = FramePlan::Kind::Nothing;
    } else if (m_reuseUnchanged && m_haveSignature && signature == m_signature && !texturesChanged) {
        plan.kind = FramePlan::Kind::Unchanged;
    } else {
        plan.kind = FramePlan::Kind::Whole;
    }
    plan.kept = planned;
    return plan;
}

void RenderSystem::Submit(const FramePlan& plan, FrameStats& stats) {
    m_unchanged = plan.kind == FramePlan::Kind::Unchanged;
    if (plan.kept) {
        DrawChanges(plan, stats);
        m_haveSignature = false;
        return;
    }
    if (plan.kind != FramePlan::Kind::Whole) {
        for (size_t i = 0; i < m_passCount; ++i) m_passes[i].batch->Discard();
        return;
    }
    glViewport(0, 0, plan.width, plan.height);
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
    m_signature = plan.signature;
    m_haveSignature = m_reuseUnchanged;
    stats.pixels = plan.width * plan.height;
    m_written.assign(1, PixelRect{0, 0, plan.width, plan.height});
}

int RenderSystem::passQuads(size_t pass) {
    return pass < m_passCount ? m_passes[pass].batch->quadCount() : 0;
}

void RenderSystem::SetCoveredAside() {
    // A picture over the whole screen (the splash) hides every camera's pass and the screen quads
    // before it. Those are set aside (to be made ready, see PrepareHidden); the passes keep their
    // matrices but draw and clear nothing.
    m_hiddenCount = m_passCount;
    if (m_hidden.size() < m_passCount) m_hidden.resize(m_passCount);

    for (size_t i = 0; i < m_passCount; ++i) {
        std::unique_ptr<SpriteBatch>& hidden = m_hidden[i];
        if (!hidden) hidden = std::make_unique<SpriteBatch>();
        hidden->SetDryRun(m_dryRun);
        hidden->SetCulling(m_culling);
        Pass& pass = m_passes[i];
        if (i + 1 == m_passCount) {
            // The screen pass: from the cover on is what shows.
            std::swap(pass.batch, m_afterCover);
            std::swap(m_afterCover, hidden);
            continue;
        }
        std::swap(pass.batch, hidden);
        pass.batch->Begin(hidden->viewProjection(), hidden->viewport());
        pass.clear.reset();
    }
}

void RenderSystem::PrepareHidden(bool gpu, int width, int height) {
    // What the cover hides is drawn once it goes. While it stays (from its second frame, so the first
    // comes up alone) one of its pictures goes up a frame, then one of its passes is drawn a frame
    // into a framebuffer of one pixel, so that the driver has made the code of its draws (the
    // rasteriser's takes long) before the frame that shows them. Only drawn frames count: a dry run
    // (Measure, an undrawn headless frame) leaves the counts as they were.
    if (gpu) {
        m_framesUncovered =
            m_hiddenCount > 0
                ? 0
                : std::min(2, m_framesUncovered + (m_framesUncovered > 0 || m_coveredFrames > 0));
        m_coveredFrames = m_hiddenCount == 0 ? 0 : m_coveredFrames + 1;
        if (m_coveredFrames == 0) m_warmQuads.clear();
        m_readying = m_hiddenCount > 0 && (m_coveredFrames < 2 || MakeHiddenReady(width, height));
    } else {
        m_readying = false;
    }
    for (size_t i = 0; i < m_hiddenCount; ++i) m_hidden[i]->Discard();
}

bool RenderSystem::MakeHiddenReady(int width, int height) {
    bool uploaded = false;
    for (size_t i = 0; i < m_hiddenCount && !uploaded; ++i) {
        m_hidden[i]->ForEachState([&uploaded](Texture* texture, const Material*) {
            if (uploaded || !texture->dirty()) return;
            texture->GlName();
            uploaded = true;
        });
    }
    if (uploaded) return true;
    // The next pass not yet drawn through, after the one drawn last.
    if (m_warmQuads.size() < m_hiddenCount) m_warmQuads.resize(m_hiddenCount, 0);
    size_t warm = m_hiddenCount;
    for (size_t k = 1; k <= m_hiddenCount && warm == m_hiddenCount; ++k) {
        const size_t i = (m_lastWarmed + k) % m_hiddenCount;
        if (m_warmQuads[i] < m_hidden[i]->quadCount()) warm = i;
    }
    if (warm == m_hiddenCount) return false;
    m_lastWarmed = warm;
    if (!m_warmCanvas) m_warmCanvas = std::make_unique<FrameCanvas>();
    GLint target = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    bool fresh = false;
    if (m_warmCanvas->Bind(1, 1, fresh)) {
        glViewport(0, 0, width, height);
        glDisable(GL_SCISSOR_TEST);
        // A quarter of the pass more each time, so that no frame makes all its code at once.
        SpriteBatch& pass = *m_hidden[warm];
        const int quads = pass.quadCount();
        const int upTo = std::min(quads, m_warmQuads[warm] + std::max(1, quads / 4));
        m_warmQuads[warm] = upTo;
        pass.Close(upTo);
        pass.Upload();
        pass.Draw(nullptr, SpriteBatch::Part::BeforeSplit);
    } else {
        // Nothing can be drawn ahead: what is left waits for the frame that shows it.
        std::fill(m_warmQuads.begin(), m_warmQuads.end(), std::numeric_limits<int>::max());
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    return true;
}

FrameStats RenderSystem::Measure() {
    const FrameStats kept = m_stats;
    const double keptSeconds = m_submitSeconds;
    std::vector<PixelRect> written = m_written;
    const bool dry = m_dryRun, skipping = m_skipping;
    SetDryRun(true);
    m_skipping = false;
    Render();
    FrameStats measured = m_stats;
    SetDryRun(dry);
    m_skipping = skipping;
    m_stats = kept;
    m_submitSeconds = keptSeconds;
    m_written.swap(written);
    return measured;
}

namespace {
uint64_t PassHeader(const SpriteBatch& batch, const std::optional<Color>& clear) {
    // Same FNV-style mixing as above; a pass drawn with another matrix or clear changes everywhere.
    uint64_t h = 0xCBF29CE484222325ull;
    auto mix = [&h](const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001B3ull;
    };
    mix(&batch.viewProjection(), sizeof(mat4));
    const vec2 viewport = batch.viewport();
    mix(&viewport, sizeof viewport);
    const bool cleared = clear.has_value();
    mix(&cleared, sizeof cleared);
    if (clear) mix(&*clear, sizeof(Color));
    return h;
}
}  // namespace

bool RenderSystem::PlanChanges(int w, int h, int& target) {
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    if (!m_canvas) m_canvas = std::make_unique<FrameCanvas>();
    bool fresh = false;
    if (m_targetKeeps) {
        m_canvas->Adopt(static_cast<GLuint>(target), w, h, fresh);
    } else if (!m_canvas->Bind(w, h, fresh)) {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
        return false;
    }
    for (size_t i = 0; i < m_passCount; ++i) m_passes[i].batch->KeyQuads();
    m_region.Clear();
    bool all = fresh || m_keptPasses != m_passCount;
    for (size_t i = 0; i < m_passCount && !all; ++i) {
        const Pass& pass = m_passes[i];
        all = pass.keptHeader != PassHeader(*pass.batch, pass.clear);
    }
    // The first quad, counted over all passes in drawing order, from which on anything changed.
    size_t first = 0;
    if (all) {
        m_region.AddAll();
    } else {
        first = RedrawRegion::kNone;
        size_t offset = 0;
        for (size_t i = 0; i < m_passCount; ++i) {
            const std::vector<QuadKey>& now = m_passes[i].batch->quadKeys();
            const size_t at = m_region.Compare(m_passes[i].kept, now);
            if (at != RedrawRegion::kNone) first = std::min(first, offset + at);
            offset += now.size();
        }
    }
    m_rects = m_region.Rects(w, h);
    // What lies below the first change has stayed as it was: while it does, its picture is copied
    // from the one kept of it instead of being drawn again. It is made once the first change has
    // been at the same quad two frames running (her idle animation, a pulsing button), not while
    // things change all over.
    if (m_below.active && first < m_below.at) m_below.active = false;
    m_below.make = false;
    // Right after a cover went, what it hid has been drawn once in full and is not changing all
    // over: the place of the first change is where the motion is (her, under a fading splash).
    const bool afterCover = m_framesUncovered == 1;
    if (!m_below.active && first != RedrawRegion::kNone && first > 0 &&
        (first == m_lastFirst || afterCover) && !m_rects.empty()) {
        size_t offset = 0;
        for (size_t i = 0; i < m_passCount; ++i) {
            const size_t count = m_passes[i].batch->quadKeys().size();
            if (first <= offset + count) {
                m_below.pass = i;
                m_below.quads = static_cast<int>(first - offset);
                break;
            }
            offset += count;
        }
        m_below.at = first;
        m_below.active = m_below.make = true;
    }
    // Steady: the first change stays at the same place in the order. Quads may come and go above
    // it (a hint's hand fading in and out on its path) as long as the places below hold them.
    bool same = !all && (first == RedrawRegion::kNone || first == m_steadyFirst);
    if (first != RedrawRegion::kNone) m_steadyFirst = first;
    // And what it redraws lies inside what it redrew before: a loop has drawn all its places within
    // a period, something sliding across keeps coming to new ones.
    if (!same) m_steadySeen.clear();
    bool inside = same;
    for (const PixelRect& r : m_rects) {
        auto holds = [&r](const PixelRect& o) {
            return r.x0 >= o.x0 && r.y0 >= o.y0 && r.x1 <= o.x1 && r.y1 <= o.y1;
        };
        if (std::any_of(m_steadySeen.begin(), m_steadySeen.end(), holds)) continue;
        inside = false;
        // Seen places that overlap join the new one, so a slide grows one place instead of many.
        PixelRect grown = r;
        for (auto it = m_steadySeen.begin(); it != m_steadySeen.end();) {
            if (it->x0 < grown.x1 && grown.x0 < it->x1 && it->y0 < grown.y1 && grown.y0 < it->y1) {
                grown = {std::min(grown.x0, it->x0), std::min(grown.y0, it->y0), std::max(grown.x1, it->x1),
                         std::max(grown.y1, it->y1)};
                it = m_steadySeen.erase(it);
            } else {
                ++it;
            }
        }
        m_steadySeen.push_back(grown);
    }
    if (m_steadySeen.size() > 2 * RedrawRegion::kMaxRects) m_steadySeen.clear();
    m_steadyFrames = inside ? m_steadyFrames + 1 : 0;
    m_lastFirst = first;
    return true;
}

void RenderSystem::DrawChanges(const FramePlan& plan, FrameStats& stats) {
    const int w = plan.width, h = plan.height, target = plan.target;
    if (plan.kind == FramePlan::Kind::Changes) {
        glViewport(0, 0, w, h);
        for (size_t i = 0; i < m_passCount; ++i) m_passes[i].batch->Upload();
        auto clear = [&](size_t i, const PixelRect* r) {
            const Pass& pass = m_passes[i];
            if (r) {
                glEnable(GL_SCISSOR_TEST);
                glScissor(r->x0, r->y0, r->x1 - r->x0, r->y1 - r->y0);
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            // The kept frame starts every redraw from a clear, as a fresh framebuffer would.
            if (pass.clear || i == 0) {
                const Color c = pass.clear.value_or(Color::Clear());
                glClearColor(c.r, c.g, c.b, c.a);
                glClear(GL_COLOR_BUFFER_BIT);
            }
        };
        if (m_below.make) {
            if (!m_belowCanvas) m_belowCanvas = std::make_unique<FrameCanvas>();
            bool fresh = false;
            if (m_belowCanvas->Bind(w, h, fresh)) {
                for (size_t i = 0; i <= m_below.pass; ++i) {
                    clear(i, nullptr);
                    m_passes[i].batch->Draw(
                        nullptr, i < m_below.pass ? SpriteBatch::Part::All : SpriteBatch::Part::BeforeSplit);
                }
            } else {
                m_below.active = false;
            }
            glBindFramebuffer(GL_FRAMEBUFFER, m_canvas->framebuffer());
        }
        for (const PixelRect& r : m_rects) {
            if (m_below.active) m_belowCanvas->CopyTo(m_canvas->framebuffer(), &r);
            for (size_t i = 0; i < m_passCount; ++i) {
                if (m_below.active && i < m_below.pass) continue;
                if (m_below.active && i == m_below.pass) {
                    m_passes[i].batch->Draw(&r, SpriteBatch::Part::FromSplit);
                    continue;
                }
                clear(i, &r);
                m_passes[i].batch->Draw(&r);
            }
            stats.pixels += r.Area();
        }
        glDisable(GL_SCISSOR_TEST);
        m_canvas->CopyTo(static_cast<GLuint>(target));
        m_written = m_targetKeeps ? m_rects : std::vector<PixelRect>{{0, 0, w, h}};
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    }
    for (size_t i = 0; i < m_passCount; ++i) {
        Pass& pass = m_passes[i];
        pass.batch->Discard();
        pass.keptHeader = PassHeader(*pass.batch, pass.clear);
        pass.kept.swap(pass.batch->quadKeys());
    }
    m_keptPasses = m_passCount;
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
