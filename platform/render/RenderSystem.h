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
#include "platform/render/RedrawRegion.h"

class World;
class Camera;
class Renderer;
class SpriteBatch;
class FrameCanvas;

class RenderSystem {
public:
    RenderSystem();
    ~RenderSystem();

    // Creates the service on `world` and hooks it into the frame's render step.
    static RenderSystem& Install(World& world);
    // The current world's render system, or nullptr.
    static RenderSystem* Find();

    // One frame into the bound framebuffer (the Render hook calls this): Record, Plan, Submit.
    void Render();

    // What a frame sends, decided after it is recorded.
    struct FramePlan {
        enum class Kind {
            Nothing,    // a dry run: no GL calls
            Unchanged,  // the target already shows it: nothing is drawn
            Whole,      // every pass drawn over the whole target
            Changes,    // only plannedRects() redrawn into the kept frame, then shown
        } kind = Kind::Nothing;
        bool kept = false;  // drawn through the kept frame (Changes, or Unchanged found by comparing it)
        int width = 0, height = 0;
        int target = 0;  // the framebuffer bound when the kept frame was planned
        uint64_t signature = 0;
    };
    // The steps of Render, each on its own for tests. Record walks the cameras and the screen layer
    // into this frame's passes (what a cover hides set aside) and counts cameras and renderers;
    // Plan closes the passes (adding their draw calls and quads) and decides what to send, comparing
    // with the last frame; Submit sends it (and keeps what the next Plan compares with).
    FrameStats Record();
    FramePlan Plan(FrameStats& stats);
    void Submit(const FramePlan& plan, FrameStats& stats);
    // This frame's passes as recorded: their quads, in drawing order.
    size_t passCount() const { return m_passCount; }
    int passQuads(size_t pass);
    // The rectangles a Changes plan redraws.
    const std::vector<PixelRect>& plannedRects() const { return m_rects; }
    const FrameStats& stats() const { return m_stats; }
    // CPU seconds the last Render() took (walking, sorting and submitting).
    double submitSeconds() const { return m_submitSeconds; }

    // The clear colour when no camera is enabled.
    Color emptyColor = Color::Black();
    // Submit everything but make no GL calls (benchmarks of the CPU side).
    void SetDryRun(bool on);
    // On (the default), quads wholly off screen or outside their clip are not drawn and their
    // pictures' pages need not be uploaded. Off only to compare pictures with.
    void SetCulling(bool on) { m_culling = on; }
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
    // With this on, frames are drawn into a framebuffer of our own that keeps them; each frame
    // redraws only the pixels where its quads differ from the last frame's, then copies the whole
    // picture into the bound framebuffer (not at all when nothing changed and the reuse above is on).
    // The pixels are those of a full redraw.
    void SetRedrawChangesOnly(bool on) { m_changesOnly = on; }
    // With this on too, the bound framebuffer keeps its pixels from frame to frame (a window
    // presented by copying rectangles out of its back buffer) and is itself the kept frame: nothing
    // is copied into it. writtenRects() are the pixels of it that the last frame drew.
    void SetTargetKeepsFrame(bool on) { m_targetKeeps = on; }
    const std::vector<PixelRect>& writtenRects() const { return m_written; }
    // Frames in a row, drawn that way, whose first change was at the same place in the order as the
    // frame before and that redrew nothing outside what they redrew before: a motion repeating in
    // place (an idle loop, a hint's hand on its path), nothing new coming, sliding across or moving
    // through the order.
    int steadyFrames() const { return m_steadyFrames; }
    // With this on (the default), a screen-layer quad that hides the whole screen drops everything
    // drawn before it (ScreenRenderer::RunDrawers); the pixels are those of a full draw.
    void SetDropHidden(bool on) { m_dropHidden = on; }
    // Where every frame is drawn (a window), what a cover hides is made ready while it stays, and
    // readyingHidden() says whether the last frame left some of it to do: a loading screen holds
    // until it is false. Off (headless, tests), it always reads false.
    void SetReadiesAhead(bool on) { m_readiesAhead = on; }
    bool readyingHidden() const { return m_readiesAhead && m_readying; }

private:
    struct Pass {
        std::unique_ptr<SpriteBatch> batch;
        std::optional<Color> clear;  // cleared to this before its quads
        // What this pass drew into the kept frame: its matrix, viewport and clear, and its quads.
        uint64_t keptHeader = 0;
        std::vector<QuadKey> kept;
    };
    void DrawCamera(Camera& camera, FrameStats& stats);
    // Finds what changed since the kept frame (binding it; `target` is the framebuffer bound
    // before); false when there is no kept frame to be had. Then, after the passes closed, draws it.
    bool PlanChanges(int width, int height, int& target);
    void DrawChanges(const FramePlan& plan, FrameStats& stats);
    SpriteBatch& NextPass(std::optional<Color> clear);
    void SetCoveredAside();
    void PrepareHidden(bool gpu, int width, int height);
    // Makes one more piece of what the cover hides ready; false when nothing was left to do.
    bool MakeHiddenReady(int width, int height);
    bool m_dropHidden = true;
    bool m_readiesAhead = false;
    bool m_readying = false;  // the last drawn frame's cover hid something not yet made ready
    std::unique_ptr<SpriteBatch> m_afterCover;
    // This frame's passes as recorded, when a cover hid them (the first m_hiddenCount).
    std::vector<std::unique_ptr<SpriteBatch>> m_hidden;
    size_t m_hiddenCount = 0;
    int m_coveredFrames = 0;
    int m_framesUncovered = 0;  // drawn since a cover went: 1 after the first, 2 after more; 0 none
    std::unique_ptr<FrameCanvas> m_warmCanvas;
    std::vector<int> m_warmQuads;  // of each hidden pass, how many have been drawn there
    size_t m_lastWarmed = 0;
    int m_framesDrawn = 0;
    std::vector<Pass> m_passes;  // reused frame to frame; the first m_passCount are this frame's
    size_t m_passCount = 0;
    bool m_changesOnly = false;
    bool m_targetKeeps = false;
    std::vector<PixelRect> m_written;
    std::unique_ptr<FrameCanvas> m_canvas;
    size_t m_keptPasses = 0;
    RedrawRegion m_region;
    std::vector<PixelRect> m_rects;
    // The picture of the quads below the first that changed, kept while they stay as they are.
    struct Below {
        bool active = false;
        bool make = false;  // drawn this frame
        size_t at = 0;      // its quads: the first `at` over all passes in drawing order
        size_t pass = 0;    // the pass of its last quad
        int quads = 0;      // its quads of that pass
    } m_below;
    std::unique_ptr<FrameCanvas> m_belowCanvas;
    size_t m_lastFirst = RedrawRegion::kNone;
    int m_steadyFrames = 0;
    size_t m_steadyFirst = RedrawRegion::kNone;  // the last first change, frames without any aside
    std::vector<PixelRect> m_steadySeen;         // the places redrawn since it became so
    uint64_t m_signature = 0;
    bool m_haveSignature = false;
    bool m_reuseUnchanged = false;
    bool m_unchanged = false;
    std::vector<std::pair<float, Renderer*>> m_sorted;
    FrameStats m_stats;
    double m_submitSeconds = 0;
    bool m_dryRun = false;
    bool m_culling = true;
    bool m_skipping = false;
};
