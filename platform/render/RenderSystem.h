#pragma once
// Draws the frame: every camera (ascending depth) clears and draws the world renderers it sees,
// sorted by sortingOrder, then depth (farther first), then enable order; then the screen layer
// (ScreenRenderer drawers). Runs as the World's Render hook into whatever framebuffer is bound,
// at Screen::width × Screen::height. Without a GL context (plain headless runs) it draws nothing.
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/FrameStats.h"

class World;
class Camera;
class Renderer;
class SpriteBatch;

class RenderSystem {
public:
    RenderSystem();
    ~RenderSystem();

    // Creates the service on `world` and hooks it into the frame's render step.
    static RenderSystem& Install(World& world);
    // The current world's render system, or nullptr.
    static RenderSystem* Find();

    // One frame into the bound framebuffer (the Render hook calls this).
    void Render();
    const FrameStats& stats() const { return m_stats; }
    // CPU seconds the last Render() took (walking, sorting and submitting).
    double submitSeconds() const { return m_submitSeconds; }

    // The clear colour when no camera is enabled.
    Color emptyColor = Color::Black();
    // Submit everything but make no GL calls (benchmarks of the CPU side).
    void SetDryRun(bool on);
    // Frames nobody looks at (headless between screenshots): nothing is walked or submitted and the
    // stats read zero.
    void SetSkipping(bool on) { m_skipping = on; }
    // What drawing the world as it is now would send, submitted without GL calls; stats() and
    // submitSeconds() keep the last frame's.
    FrameStats Measure();

    // Windows keep what they show: with this on, a frame that would draw exactly what the last drawn
    // one did sends nothing, and unchanged() says so (the caller then leaves the screen as it is).
    void SetReuseUnchanged(bool on) { m_reuseUnchanged = on; }
    bool unchanged() const { return m_unchanged; }

private:
    struct Pass {
        std::unique_ptr<SpriteBatch> batch;
        std::optional<Color> clear;  // cleared to this before its quads
    };
    void DrawCamera(Camera& camera, FrameStats& stats);
    SpriteBatch& NextPass(std::optional<Color> clear);
    std::vector<Pass> m_passes;  // reused frame to frame; the first m_passCount are this frame's
    size_t m_passCount = 0;
    uint64_t m_signature = 0;
    bool m_haveSignature = false;
    bool m_reuseUnchanged = false;
    bool m_unchanged = false;
    std::vector<std::pair<float, Renderer*>> m_sorted;
    FrameStats m_stats;
    double m_submitSeconds = 0;
    bool m_dryRun = false;
    bool m_skipping = false;
};
