#include "platform/render/SpriteBatch.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/Gl.h"
#include "platform/render/Gpu.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

namespace {
// 16-bit indices: one draw call reaches at most this many quads.
constexpr int kMaxQuadsPerDraw = 65536 / 4;

// Every batch draws its quads with the same indices (two triangles a quad), so one index buffer of
// the context serves them all, as long as the longest draw yet.
struct SharedIndices {
    unsigned name = 0;
    int generation = -1;
    int quads = 0;
};

// Binds that buffer into the bound vertex array, first growing it to hold `quads` quads.
void BindIndices(int quads) {
    static SharedIndices shared;
    // A new context knows nothing of the old buffer, so the name and the quad count start over.
    if (shared.generation != Gpu::generation()) {
        shared = SharedIndices{};
        shared.generation = Gpu::generation();
        glGenBuffers(1, &shared.name);
    }
    // The index binding is stored in the vertex array, so the caller must have one bound. The bind
    // comes before the early return because every SpriteBatch has a vertex array of its own that
    // needs it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, shared.name);
    if (quads <= shared.quads) return;
    // At least doubles, from 256 up to the 16384 quads that 16-bit indices reach: holding 256 and
    // asked for 300, it makes 512. Callers keep `quads` within that limit, as Draw does.
    shared.quads = std::min(kMaxQuadsPerDraw, std::max({quads, shared.quads * 2, 256}));
    std::vector<uint16_t> indices(static_cast<size_t>(shared.quads) * 6);
    for (int q = 0; q < shared.quads; ++q) {
        // The last possible quad, 16383, starts at 65532 and ends at 65535, which still fits.
        const auto b = static_cast<uint16_t>(q * 4);
        uint16_t* i = &indices[static_cast<size_t>(q) * 6];
        i[0] = b;
        i[1] = b + 1;
        i[2] = b + 2;
        i[3] = b;
        i[4] = b + 2;
        i[5] = b + 3;
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 2), indices.data(),
                 GL_STATIC_DRAW);
}
// A running 64-bit hash in which order counts. It is a plain value, so KeyQuads can hash a batch's
// state once and go on from a copy for each quad.
struct Hasher {
    uint64_t h = 0x9E3779B97F4A7C15ull;
    void Add(uint64_t v) {
        h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        h *= 0xFF51AFD7ED558CCDull;
    }
    void Bytes(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            uint64_t v;
            std::memcpy(&v, p + i, 8);
            Add(v);
        }
        // The last 0 to 7 bytes are padded with zeros; mixing in the length keeps inputs apart
        // that differ only in trailing zeros. 20 bytes make two whole words and a tail of 4.
        uint64_t tail = 0;
        std::memcpy(&tail, p + i, n - i);
        Add(tail ^ n);
    }
};
}  // namespace

// Premultiplied, with red in the lowest byte, as Draw's four-byte colour attribute reads it on a
// little-endian machine. Channels are clamped after the multiplication. White at alpha 0.5 gives
// 127.5, rounded to 128, in all four bytes: 0x80808080.
uint32_t PackColor(const Color& c) {
    float a = std::clamp(c.a, 0.0f, 1.0f);
    auto byte = [](float v) {
        return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return byte(c.r * a) | (byte(c.g * a) << 8) | (byte(c.b * a) << 16) | (byte(a) << 24);
}

SpriteBatch::SpriteBatch() {
    m_vertices.reserve(size_t{4} * 1024);
    m_batches.reserve(64);
}

SpriteBatch::~SpriteBatch() {
    if (m_generation == Gpu::generation() && Gpu::available()) {
        glDeleteBuffers(1, &m_vbo);
        glDeleteVertexArrays(1, &m_vao);
    }
}

void SpriteBatch::Begin(const mat4& viewProjection, vec2 viewportSize) {
    m_viewProjection = viewProjection;
    m_viewport = viewportSize;
    m_vertices.clear();
    m_batches.clear();
    m_bounds.clear();
    m_clip.reset();
}

void SpriteBatch::SetClip(std::optional<Rect> clip) {
    m_clip = clip;
}

// Reserves room for `quads` quads and returns the first of their vertices for the caller to fill,
// four a quad. The pointer lasts until the next call, which may move the storage. Texture and
// material are kept as bare pointers and must live until the batch is drawn or discarded.
SpriteVertex* SpriteBatch::AddQuads(Texture* texture, const Material* material, int quads) {
    if (!texture) texture = &Texture::White();
    if (!material) material = Material::Default().get();
    int first = static_cast<int>(m_vertices.size() / 4);
    if (!m_batches.empty()) {
        Batch& last = m_batches.back();
        // Only the newest batch is tried here, which keeps drawing order; MergeBatches looks
        // further back.
        if (last.texture == texture && last.material == material && last.clip == m_clip) {
            last.quads += quads;
        } else {
            m_batches.push_back({texture, material, m_clip, first, quads});
        }
    } else {
        m_batches.push_back({texture, material, m_clip, first, quads});
    }
    size_t at = m_vertices.size();
    m_vertices.resize(at + static_cast<size_t>(quads) * 4);
    return m_vertices.data() + at;
}

void SpriteBatch::AddQuad(Texture* texture, const Material* material, const SpriteVertex (&v)[4]) {
    SpriteVertex* out = AddQuads(texture, material, 1);
    std::copy(v, v + 4, out);
}

void SpriteBatch::EnsureGpu() {
    if (m_generation == Gpu::generation()) return;
    m_generation = Gpu::generation();
    m_vboBytes = 0;
    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_vbo);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    // Enabled arrays are remembered by the vertex array. The pointers are not set here because
    // Draw moves them for each run.
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glEnableVertexAttribArray(3);
    glEnableVertexAttribArray(4);
    glBindVertexArray(0);
}

FrameStats SpriteBatch::End() {
    FrameStats stats = Close();
    Submit();
    return stats;
}

namespace {
// Batches looked back over for a quad that may join an earlier one of its state.
constexpr size_t kLookBack = 24;
// Batches of more quads are not looked through for runs of one page.
constexpr size_t kMostRunQuads = 512;

bool Overlap(const vec4& a, const vec4& b) {
    return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w;
}

vec4 Join(const vec4& a, const vec4& b) {
    return vec4(glm::min(vec2(a), vec2(b)), glm::max(vec2(a.z, a.w), vec2(b.z, b.w)));
}

bool Reaches(const vec4& box, const PixelRect& region) {
    return box.x < static_cast<float>(region.x1) && box.z > static_cast<float>(region.x0) &&
           box.y < static_cast<float>(region.y1) && box.w > static_cast<float>(region.y0);
}
}  // namespace

vec4 SpriteBatch::ScreenBounds(const SpriteVertex* v) const {
    vec2 lo(1e30f), hi(-1e30f);
    for (int i = 0; i < 4; ++i) {
        // The test below says "not greater" so that a w of NaN gets the unbounded box too.
        const vec4 clip = m_viewProjection * vec4(v[i].position, 1);
        // Behind the eye or degenerate: it may cover anything.
        if (!(clip.w > 1e-6f)) return vec4(-1e30f, -1e30f, 1e30f, 1e30f);
        const vec2 ndc = vec2(clip) / clip.w;
        // From -1..1 to pixels: on a viewport 800 wide, -0.5 becomes 0.25 × 800 = 200.
        const vec2 pixel = (ndc * 0.5f + 0.5f) * m_viewport;
        lo = glm::min(lo, pixel);
        hi = glm::max(hi, pixel);
    }
    // A pixel of margin: quads that only touch still keep their order.
    return vec4(lo - 1.0f, hi + 1.0f);
}

// Compacts in place: kept quads slide down over dropped ones, and `to` never passes the quad being
// read. Both KeyQuads and MergeBatches call it; a second call with no quads added returns at once,
// and with some added it tests only those.
void SpriteBatch::Cull() {
    // Quads before m_bounds.size() have been through here already.
    const size_t done = m_bounds.size();
    if (done * 4 == m_vertices.size()) return;
    const vec4 view(0, 0, m_viewport.x, m_viewport.y);
    std::vector<Batch> kept;
    kept.reserve(m_batches.size());
    size_t to = 0;  // where the next kept quad goes
    for (const Batch& b : m_batches) {
        const vec4 clip = b.clip ? vec4(b.clip->min(), b.clip->max()) : view;
        const int first = static_cast<int>(to);
        for (int q = b.firstQuad; q < b.firstQuad + b.quads; ++q) {
            const size_t from = static_cast<size_t>(q);
            if (from >= done) {
                // The bounds carry a pixel of margin, so a quad they keep apart covers no pixel
                // centre of the viewport or of the clip's scissor.
                const vec4 box = ScreenBounds(&m_vertices[from * 4]);
                // A dropped quad gets no bounds, which keeps m_bounds[i] belonging to kept quad i.
                if (m_culling && (!Overlap(box, view) || !Overlap(box, clip))) continue;
                m_bounds.push_back(box);
            }
            if (to != from) std::copy_n(&m_vertices[from * 4], 4, &m_vertices[to * 4]);
            ++to;
        }
        if (static_cast<int>(to) == first) continue;
        b.texture->MarkUsed();  // on screen: its page stays resident
        Batch& into = kept.emplace_back(b);
        into.firstQuad = first;
        into.quads = static_cast<int>(to) - first;
    }
    m_vertices.resize(to * 4);
    m_batches.swap(kept);
}

// Quads were added in drawing order; a quad may join the latest earlier batch of its own state when
// it overlaps nothing drawn after that batch, since draws that share no pixel give the same picture
// in either order. A batch of the default sprite shader takes quads of any texture while it has a
// free page. The vertices are then laid out batch by batch, each with the page of its texture.
void SpriteBatch::MergeBatches(int split) {
    struct Out {
        const Material* material;
        std::optional<Rect> clip;
        bool multi;
        Texture* pages[kPages];
        int pageCount;
        std::vector<std::pair<int, int>> quads;  // quad, page
        std::vector<vec4> bounds;
        vec4 all{1e30f, 1e30f, -1e30f, -1e30f};
        vec4 pageAll[kPages] = {};
        int Page(Texture* t) const {
            for (int i = 0; i < pageCount; ++i)
                if (pages[i] == t) return i;
            return -1;
        }
    };
    Cull();
    const Shader* sprite = Shader::Default().get();
    std::vector<Out> out;
    out.reserve(m_batches.size());
    size_t barrier = 0;  // batches before it are closed to quads from the split on
    m_splitBatch = -1;
    for (const Batch& b : m_batches) {
        const Shader* shader = b.material->shader().get();
        const bool multi = !shader || shader == sprite;
        for (int q = b.firstQuad; q < b.firstQuad + b.quads; ++q) {
            if (q == split) {
                barrier = out.size();
                m_splitBatch = static_cast<int>(barrier);
            }
            const vec4& box = m_bounds[static_cast<size_t>(q)];
            Out* into = nullptr;
            const size_t stop = std::max(barrier, out.size() > kLookBack ? out.size() - kLookBack : 0);
            for (size_t j = out.size(); j-- > stop;) {
                Out& o = out[j];
                if (o.material == b.material && o.clip == b.clip &&
                    (o.Page(b.texture) >= 0 || (o.multi && o.pageCount < kPages))) {
                    into = &o;
                    break;
                }
                if (!Overlap(box, o.all)) continue;
                bool hit = false;
                for (const vec4& other : o.bounds) hit = hit || Overlap(box, other);
                if (hit) break;
            }
            if (!into) into = &out.emplace_back(Out{b.material, b.clip, multi, {}, 0, {}, {}});
            int page = into->Page(b.texture);
            const bool added = page < 0;
            if (added) {
                page = into->pageCount++;
                into->pages[page] = b.texture;
            }
            into->quads.emplace_back(q, page);
            into->bounds.push_back(box);
            into->all = Join(into->all, box);
            into->pageAll[page] = added ? box : Join(into->pageAll[page], box);
        }
    }
    std::vector<SpriteVertex> vertices;
    vertices.reserve(m_vertices.size());
    std::vector<vec4> bounds;
    bounds.reserve(m_bounds.size());
    std::vector<Batch> batches;
    batches.reserve(out.size());
    m_runs.clear();
    for (const Out& o : out) {
        Batch& batch =
            batches.emplace_back(Batch{o.pages[0], o.material, o.clip, static_cast<int>(vertices.size() / 4),
                                       static_cast<int>(o.quads.size())});
        std::copy(o.pages, o.pages + o.pageCount, batch.pages);
        std::copy(o.pageAll, o.pageAll + o.pageCount, batch.pageBounds);
        batch.pageCount = o.pageCount;
        batch.bounds = o.all;
        auto put = [&](int q, int page) {
            bounds.push_back(m_bounds[static_cast<size_t>(q)]);
            const SpriteVertex* v = &m_vertices[static_cast<size_t>(q) * 4];
            for (int i = 0; i < 4; ++i) vertices.emplace_back(v[i]).page = static_cast<float>(page);
        };
        // Several pages: the quads laid out as runs of one page each, in an order that draws the same
        // picture, so that a draw may send each run with the one-page program (see Draw).
        const std::vector<PageRun> runs = o.pageCount > 1 ? PageRuns(o.quads) : std::vector<PageRun>{};
        if (runs.empty()) {
            for (auto [q, page] : o.quads) put(q, page);
            continue;
        }
        batch.firstRun = static_cast<int>(m_runs.size());
        for (const PageRun& run : runs) {
            m_runs.push_back(run);
            m_runs.back().firstQuad = static_cast<int>(vertices.size() / 4);
            m_runs.back().bounds = vec4(1e30f, 1e30f, -1e30f, -1e30f);
            for (int k = run.firstQuad; k < run.firstQuad + run.quads; ++k) {
                const auto [q, page] = m_runOrder[static_cast<size_t>(k)];
                put(q, page);
                m_runs.back().bounds = Join(m_runs.back().bounds, m_bounds[static_cast<size_t>(q)]);
            }
        }
        batch.runCount = static_cast<int>(m_runs.size()) - batch.firstRun;
    }
    m_vertices.swap(vertices);
    m_bounds.swap(bounds);
    m_batches.swap(batches);
    if (m_splitBatch < 0) m_splitBatch = static_cast<int>(m_batches.size());
}

std::vector<SpriteBatch::PageRun> SpriteBatch::PageRuns(const std::vector<std::pair<int, int>>& quads) {
    // A quad joins the latest run of its page when it overlaps no quad of the runs after that one
    // (draws that share no pixel give the same picture in either order); else it starts a run.
    // Long batches, or ones that break into many runs, are left as they are (none).
    if (quads.size() > kMostRunQuads) return {};
    struct Group {
        int page;
        std::vector<std::pair<int, int>> quads;
        vec4 all{1e30f, 1e30f, -1e30f, -1e30f};
    };
    std::vector<Group> groups;
    for (const auto& [q, page] : quads) {
        const vec4& box = m_bounds[static_cast<size_t>(q)];
        Group* into = nullptr;
        for (size_t j = groups.size(); j-- > 0;) {
            Group& g = groups[j];
            if (g.page == page) {
                into = &g;
                break;
            }
            if (!Overlap(box, g.all)) continue;
            bool hit = false;
            for (const auto& other : g.quads)
                hit = hit || Overlap(box, m_bounds[static_cast<size_t>(other.first)]);
            if (hit) break;
        }
        if (!into) {
            if (groups.size() == 2 * static_cast<size_t>(kMostRuns)) return {};
            into = &groups.emplace_back(Group{page, {}});
        }
        into->quads.emplace_back(q, page);
        into->all = Join(into->all, box);
    }
    std::vector<PageRun> runs;
    m_runOrder.clear();
    for (const Group& g : groups) {
        runs.push_back(
            PageRun{static_cast<int>(m_runOrder.size()), static_cast<int>(g.quads.size()), g.page, {}});
        m_runOrder.insert(m_runOrder.end(), g.quads.begin(), g.quads.end());
    }
    return runs;
}

// Gives each quad left after culling a hash of its state and vertices, its box cut to the clip,
// and whether its texture awaits an upload. Must run before Close: merging mixes textures in one
// batch and reorders the quads.
void SpriteBatch::KeyQuads() {
    Cull();
    m_quadKeys.clear();
    for (const Batch& b : m_batches) {
        Hasher state;
        state.Add(reinterpret_cast<uintptr_t>(b.texture));
        state.Add(b.material->serial());
        state.Add(b.material->version());
        if (b.clip)
            state.Bytes(&*b.clip, sizeof *b.clip);
        else
            state.Add(0);
        // A texture waiting for its upload has pixels the screen does not show yet.
        const bool fresh = b.texture->dirty();
        for (int q = b.firstQuad; q < b.firstQuad + b.quads; ++q) {
            const SpriteVertex* v = &m_vertices[static_cast<size_t>(q) * 4];
            Hasher h = state;
            // The page is given when batches merge; a quad's pixels do not depend on its unit.
            for (int i = 0; i < 4; ++i) h.Bytes(&v[i], offsetof(SpriteVertex, page));
            vec4 box = m_bounds[static_cast<size_t>(q)];
            if (b.clip)
                box = vec4(glm::max(vec2(box), b.clip->min()), glm::min(vec2(box.z, box.w), b.clip->max()));
            m_quadKeys.push_back({h.h, box, fresh});
        }
    }
}

// Needs no GL. Quads from number `split` on never join a batch before it, so Draw can later draw
// the two sides apart.
FrameStats SpriteBatch::Close(int split) {
    MergeBatches(split);
    FrameStats stats;
    for (const Batch& b : m_batches) {
        stats.batches += 1;
        stats.quads += b.quads;
        // Rounded up: 16385 quads take two calls.
        stats.drawCalls += (b.quads + kMaxQuadsPerDraw - 1) / kMaxQuadsPerDraw;
    }
    return stats;
}

void SpriteBatch::Discard() {
    m_batches.clear();
    m_vertices.clear();
    m_bounds.clear();
}

// Call after Close, which fills in the pages. `texturesChanged` is only ever raised here, so the
// caller starts it at false and may pass it through several batches.
uint64_t SpriteBatch::Signature(bool& texturesChanged) const {
    Hasher h;
    h.Bytes(&m_viewProjection, sizeof m_viewProjection);
    h.Bytes(m_vertices.data(), m_vertices.size() * sizeof(SpriteVertex));
    for (const Batch& b : m_batches) {
        // A texture waiting for its upload has pixels the screen does not show yet.
        for (int p = 0; p < b.pageCount; ++p) {
            texturesChanged = texturesChanged || b.pages[p]->dirty();
            h.Add(reinterpret_cast<uintptr_t>(b.pages[p]));
        }
        h.Add(reinterpret_cast<uintptr_t>(b.material));
        h.Add(b.material->version());
        h.Add((static_cast<uint64_t>(b.firstQuad) << 32) | static_cast<uint32_t>(b.quads));
        if (b.clip)
            h.Bytes(&*b.clip, sizeof *b.clip);
        else
            h.Add(0);
    }
    return h.h;
}

void SpriteBatch::Submit() {
    Upload();
    Draw(nullptr);
    Discard();
}

void SpriteBatch::Upload() {
    if (m_dryRun || m_batches.empty() || !Gpu::available()) return;
    EnsureGpu();
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    size_t bytes = m_vertices.size() * sizeof(SpriteVertex);
    if (bytes > m_vboBytes) {
        // At least doubles, so a slowly growing scene does not reallocate every frame. The null
        // data leaves the storage unfilled until the next call writes the used part.
        m_vboBytes = std::max(bytes, m_vboBytes * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vboBytes), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), m_vertices.data());
    glBindVertexArray(0);
}

const std::vector<SpriteBatch::BatchDraw>& SpriteBatch::PlanDraws(const PixelRect* region, Part part) {
    m_draws.clear();
    const size_t split = static_cast<size_t>(std::clamp(m_splitBatch, 0, static_cast<int>(m_batches.size())));
    const size_t from = part == Part::FromSplit ? split : 0;
    const size_t to = part == Part::BeforeSplit ? split : m_batches.size();
    for (size_t index = from; index < to; ++index) {
        const Batch& b = m_batches[index];
        BatchDraw draw{static_cast<int>(index), std::nullopt, b.pageCount};
        // The scissor: the batch's clip, kept inside the region being drawn.
        if (b.clip) {
            const Rect& c = *b.clip;
            draw.scissor =
                PixelRect{static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(c.y)),
                          static_cast<int>(std::ceil(c.xMax())), static_cast<int>(std::ceil(c.yMax()))};
        }
        if (region) {
            // A batch wholly outside the region would change none of its pixels.
            if (!Reaches(b.bounds, *region)) continue;
            // Quads outside the scissor make no fragments, so the program need read only the pages
            // up to the last one that reaches the region.
            while (draw.pages > 1 && !Reaches(b.pageBounds[draw.pages - 1], *region)) --draw.pages;
            const PixelRect& r = *region;
            draw.scissor = draw.scissor
                               ? PixelRect{std::max(draw.scissor->x0, r.x0), std::max(draw.scissor->y0, r.y0),
                                           std::min(draw.scissor->x1, r.x1), std::min(draw.scissor->y1, r.y1)}
                               : r;
            if (draw.scissor->x1 <= draw.scissor->x0 || draw.scissor->y1 <= draw.scissor->y0) continue;
        }
        if (b.runCount > 0 && draw.pages > 1) {
            // A software rasteriser pays for every page of the program at every pixel: runs of one
            // page each cost a call apiece instead, worth it while they are few.
            int reaching = 0;
            for (int r = b.firstRun; r < b.firstRun + b.runCount; ++r)
                reaching += !region || Reaches(m_runs[static_cast<size_t>(r)].bounds, *region) ? 1 : 0;
            draw.byPage = reaching <= kMostRuns;
        }
        m_draws.push_back(draw);
    }
    return m_draws;
}

void SpriteBatch::Draw(const PixelRect* region, Part part) {
    if (m_dryRun || m_batches.empty() || !Gpu::available()) return;
    const std::vector<BatchDraw>& draws = PlanDraws(region, part);
    int longest = 0;
    for (const BatchDraw& d : draws)
        longest = std::max(longest, std::min(kMaxQuadsPerDraw, m_batches[d.batch].quads));
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // premultiplied alpha throughout
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
    BindIndices(longest);

    const Shader* sprite = Shader::Default().get();
    Shader* current = nullptr;
    const Material* applied = nullptr;
    bool scissor = false;
    for (const BatchDraw& d : draws) {
        const Batch& b = m_batches[d.batch];
        Shader* shader = b.material->shader().get();
        if (!shader || shader == sprite) shader = Shader::Sprite(d.byPage ? 1 : d.pages).get();
        if (shader != current) {
            if (!UseProgram(*shader)) continue;
            current = shader;
            applied = nullptr;
        }
        if (b.material != applied) {
            const_cast<Material*>(b.material)->Apply(*shader);
            applied = b.material;
        }
        SetScissor(d.scissor, scissor);
        if (!d.byPage) {
            DrawBatch(b);
            continue;
        }
        // Each run of one page with the one-page program, its page on the first unit.
        Shader* single = Shader::Sprite(1).get();
        for (int r = b.firstRun; r < b.firstRun + b.runCount; ++r) {
            const PageRun& run = m_runs[static_cast<size_t>(r)];
            if (region && !Reaches(run.bounds, *region)) continue;
            if (single != current) {
                if (!UseProgram(*single)) break;
                current = single;
                const_cast<Material*>(b.material)->Apply(*single);
                applied = b.material;
            }
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, b.pages[run.page]->GlName());
            DrawQuads(run.firstQuad, run.quads);
        }
    }
    if (scissor) glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

bool SpriteBatch::UseProgram(Shader& shader) const {
    if (!shader.Use()) return false;
    int vp = shader.UniformLocation("u_viewProjection");
    if (vp >= 0) glUniformMatrix4fv(vp, 1, GL_FALSE, glm::value_ptr(m_viewProjection));
    static const char* const kPageNames[kPages] = {"_MainTex", "u_page1", "u_page2", "u_page3",
                                                   "u_page4",  "u_page5", "u_page6", "u_page7"};
    for (int p = 0; p < kPages; ++p) {
        int page = shader.UniformLocation(kPageNames[p]);
        if (page >= 0) glUniform1i(page, p);
    }
    return true;
}

void SpriteBatch::SetScissor(const std::optional<PixelRect>& cut, bool& enabled) {
    if (cut) {
        if (!enabled) glEnable(GL_SCISSOR_TEST);
        enabled = true;
        glScissor(cut->x0, cut->y0, std::max(0, cut->x1 - cut->x0), std::max(0, cut->y1 - cut->y0));
    } else if (enabled) {
        glDisable(GL_SCISSOR_TEST);
        enabled = false;
    }
}

void SpriteBatch::DrawBatch(const Batch& b) const {
    for (int p = b.pageCount; p-- > 0;) {
        glActiveTexture(GL_TEXTURE0 + p);
        glBindTexture(GL_TEXTURE_2D, b.pages[p]->GlName());
    }
    DrawQuads(b.firstQuad, b.quads);
}

void SpriteBatch::DrawQuads(int firstQuad, int quads) const {
    for (int done = 0; done < quads; done += kMaxQuadsPerDraw) {
        int n = std::min(kMaxQuadsPerDraw, quads - done);
        // No base-vertex draws in ES 3.0: the attribute pointers move to the run instead.
        auto base = static_cast<uintptr_t>(firstQuad + done) * 4 * sizeof(SpriteVertex);
        auto at = [base](size_t offset) { return reinterpret_cast<const void*>(base + offset); };
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                              at(offsetof(SpriteVertex, position)));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), at(offsetof(SpriteVertex, uv)));
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(SpriteVertex),
                              at(offsetof(SpriteVertex, color)));
        glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                              at(offsetof(SpriteVertex, page)));
        glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                              at(offsetof(SpriteVertex, local)));
        glDrawElements(GL_TRIANGLES, n * 6, GL_UNSIGNED_SHORT, nullptr);
    }
}
