#pragma once
// Collects textured quads and sends runs that share a material and a clip rectangle as one draw
// call. Quads of the default sprite shader may come from up to kPages textures in one call: each
// vertex carries its texture's unit (the page). Neighbours of one state merge; so does a quad with
// an earlier run of its state when nothing drawn in between shares a pixel with it (the picture is
// the same). Quads wholly outside the viewport or their clip are dropped before anything reads the
// pass, so a picture off screen neither costs a draw nor needs its page uploaded.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/render/FrameStats.h"
#include "platform/render/Rect.h"
#include "platform/render/RedrawRegion.h"

class Material;
class Shader;
class Texture;

struct SpriteVertex {
    vec3 position;
    vec2 uv;
    uint32_t color;  // premultiplied RGBA8, red in the low byte
    vec2 local{0};   // where the corner lies on its whole picture, 0..1 from its bottom left
    float page = 0;  // the texture unit of this quad's texture; set by the batch
};

// Premultiplies and packs a straight-alpha colour (clamped to [0, 1]).
uint32_t PackColor(const Color& c);

class SpriteBatch {
public:
    // Textures one draw call of the default sprite shader samples (ES 3.0 guarantees 16 units).
    static constexpr int kPages = 8;

    SpriteBatch();
    ~SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    // Starts a pass drawn with this matrix into a viewport of `viewportSize` pixels.
    void Begin(const mat4& viewProjection, vec2 viewportSize);
    const mat4& viewProjection() const { return m_viewProjection; }
    vec2 viewport() const { return m_viewport; }
    // Corners in order bottom-left, top-left, top-right, bottom-right. Null material: the default.
    void AddQuad(Texture* texture, const Material* material, const SpriteVertex (&v)[4]);
    // Room for `quads` quads of one state; returns where to write 4 × quads vertices.
    SpriteVertex* AddQuads(Texture* texture, const Material* material, int quads);
    // Axis-aligned clip in viewport pixels for the quads added next; nullopt: none.
    void SetClip(std::optional<Rect> clip);
    // Uploads and draws everything since Begin; returns what was drawn.
    FrameStats End();
    // End in two steps: what the pass holds (kept), then its GL calls (or Discard instead). Quads
    // from the `split`th (in the order they were added) on never share a batch with those before it.
    FrameStats Close(int split = -1);
    void Submit();
    void Discard();
    // Submit in steps, for drawing a pass into several rectangles: the vertices once, then the
    // batches that reach `region` with the scissor kept inside it (null: everywhere), of the quads
    // before Close's split, from it on, or all; then Discard.
    enum class Part { All, BeforeSplit, FromSplit };
    void Upload();
    void Draw(const PixelRect* region, Part part = Part::All);
    // What Draw sends for a region and part: each batch that reaches the region, in order, with its
    // scissor (its clip and the region; none: unclipped) and the pages its program reads.
    struct BatchDraw {
        int batch;
        std::optional<PixelRect> scissor;
        int pages;
        // Sent as its runs of one page each with the one-page program (a batch of several pages
        // whose runs reaching the region are at most kMostRuns), not as one call reading `pages`.
        bool byPage = false;
    };
    static constexpr int kMostRuns = 6;
    const std::vector<BatchDraw>& PlanDraws(const PixelRect* region, Part part = Part::All);
    // Everything the pass would draw with: matrix, vertices, textures, materials and their values,
    // clips. Equal signatures draw equal pictures, unless a texture changed since its upload: that
    // sets `texturesChanged`.
    uint64_t Signature(bool& texturesChanged) const;

    // CPU-only mode (no GL calls) so benchmarks and tests can measure the submission alone.
    void SetDryRun(bool on) { m_dryRun = on; }
    // Off: quads off screen are kept (tests compare the culled picture with this).
    void SetCulling(bool on) { m_culling = on; }
    // A key of every quad added since Begin, in that order (quadKeys()), for finding what changed
    // since the last frame. Before Close.
    void KeyQuads();
    std::vector<QuadKey>& quadKeys() { return m_quadKeys; }
    // Quads added since Begin that are drawn.
    int quadCount() {
        Cull();
        return static_cast<int>(m_vertices.size() / 4);
    }
    // The texture and material of each run of drawn quads added since Begin (before Close).
    template <class F>
    void ForEachState(F&& f) {
        Cull();
        for (const Batch& b : m_batches) f(b.texture, b.material);
    }

private:
    struct Batch {
        Texture* texture;  // the first page
        const Material* material;
        std::optional<Rect> clip;
        int firstQuad;
        int quads;
        Texture* pages[kPages] = {};
        int pageCount = 0;
        vec4 bounds{-1e30f, -1e30f, 1e30f, 1e30f};  // viewport pixels its quads may touch
        vec4 pageBounds[kPages] = {};               // the same of the quads of each page
        int firstRun = 0, runCount = 0;             // its runs of one page (several pages only)
    };
    // Quads of a batch in a row that share a page, laid out so that drawing the runs in order draws
    // what the batch does.
    struct PageRun {
        int firstQuad;
        int quads;
        int page;
        vec4 bounds;
    };
    // The runs of a batch's quads (quad, page; in drawing order), their quads listed in m_runOrder.
    std::vector<PageRun> PageRuns(const std::vector<std::pair<int, int>>& quads);
    void EnsureGpu();
    // Draw's GL steps: a program with the matrix and page units set, the scissor, one batch's pages
    // and its quads.
    bool UseProgram(Shader& shader) const;
    static void SetScissor(const std::optional<PixelRect>& cut, bool& enabled);
    void DrawBatch(const Batch& b) const;
    void DrawQuads(int firstQuad, int quads) const;
    // Drops the quads added since the last call that would make no fragment, and bounds the rest.
    void Cull();
    void MergeBatches(int split);
    // Viewport pixels a quad may touch: x0, y0, x1, y1.
    vec4 ScreenBounds(const SpriteVertex* v) const;
    mat4 m_viewProjection{1};
    vec2 m_viewport{0};
    std::optional<Rect> m_clip;
    std::vector<SpriteVertex> m_vertices;
    std::vector<Batch> m_batches;
    std::vector<vec4> m_bounds;  // ScreenBounds of each quad, once culled
    std::vector<QuadKey> m_quadKeys;
    std::vector<BatchDraw> m_draws;
    std::vector<PageRun> m_runs;
    std::vector<std::pair<int, int>> m_runOrder;
    int m_splitBatch = 0;           // the first batch of the quads from Close's split on
    unsigned m_vbo = 0, m_vao = 0;  // the index buffer is shared by every batch
    int m_generation = -1;
    size_t m_vboBytes = 0;
    bool m_dryRun = false;
    bool m_culling = true;
};
