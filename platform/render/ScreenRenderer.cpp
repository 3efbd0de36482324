/*
 * Draws rectangles, sliced and partly filled pictures and text in screen space by turning them
 * into quads in a SpriteBatch. RunDrawers sets m_batch, runs the registered callbacks in order and
 * clears it again; EmitQuad rejects drawing at other times. The Draw methods work out positions,
 * texture coordinates and local coordinates, then reach EmitQuad directly or through DrawRect.
 * DrawRect also watches for an opaque quad over the whole screen, and moves it and later quads to
 * the afterCover batch if there is one.
 */
#include "platform/render/ScreenRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteBatch.h"
#include "platform/render/Texture.h"

ScreenRenderer::ScreenRenderer() = default;
ScreenRenderer::~ScreenRenderer() = default;

ScreenRenderer::DrawerId ScreenRenderer::AddDrawer(int order, std::function<void(ScreenRenderer&)> draw) {
    DrawerId id = m_nextId++;
    m_drawers.push_back({id, order, std::move(draw)});
    m_sorted = false;
    return id;
}

void ScreenRenderer::RemoveDrawer(DrawerId id) {
    // Drawers may remove themselves (or others) while drawing: blank the entry, compact afterwards.
    for (auto& d : m_drawers) {
        if (d.id == id) d.draw = nullptr;
    }
    if (!m_batch) std::erase_if(m_drawers, [](const Drawer& d) { return !d.draw; });
}

vec2 ScreenRenderer::size() const {
    return m_size;
}

void ScreenRenderer::RunDrawers(SpriteBatch& batch, vec2 size, SpriteBatch* afterCover) {
    if (!m_sorted) {
        std::stable_sort(m_drawers.begin(), m_drawers.end(),
                         [](const Drawer& a, const Drawer& b) { return a.order < b.order; });
        m_sorted = true;
    }
    m_batch = &batch;
    m_size = size;
    m_clips.clear();
    m_afterCover = afterCover;
    m_covered = false;
    batch.SetClip(std::nullopt);
    size_t count = m_drawers.size();  // drawers added while drawing start next frame
    for (size_t i = 0; i < count && i < m_drawers.size(); ++i) {
        // Runs a copy: the callback may add a drawer, which can reallocate the vector, or remove
        // itself, which clears the stored function while it is executing.
        auto draw = m_drawers[i].draw;
        if (draw) draw(*this);
    }
    m_clips.clear();
    // Goes through m_batch, not batch, as a cover may have switched it during the run.
    m_batch->SetClip(std::nullopt);
    m_batch = nullptr;
    std::erase_if(m_drawers, [](const Drawer& d) { return !d.draw; });
}

void ScreenRenderer::PushClip(const Rect& screenRect) {
    Rect c = m_clips.empty() ? screenRect : m_clips.back().Intersect(screenRect);
    m_clips.push_back(c);
    if (m_batch) m_batch->SetClip(c);
}

void ScreenRenderer::PopClip() {
    if (!m_clips.empty()) m_clips.pop_back();
    if (m_batch) m_batch->SetClip(m_clips.empty() ? std::nullopt : std::optional<Rect>(m_clips.back()));
}

Rect ScreenRenderer::clip() const {
    return m_clips.empty() ? Rect(0, 0, m_size.x, m_size.y) : m_clips.back();
}

void ScreenRenderer::EmitQuad(const vec2 (&pos)[4], const vec2 (&uv)[4], const vec2 (&local)[4],
                              const Color& color, Texture* texture, const Material* material,
                              const mat3& transform) {
    if (!m_batch) {
        Log::Error("Failed to draw on the screen 'ScreenRenderer': draws are only accepted inside a drawer.");
        return;
    }
    uint32_t c = PackColor(color);
    SpriteVertex* v = m_batch->AddQuads(texture, material, 1);
    for (int i = 0; i < 4; ++i) {
        vec3 p = transform * vec3(pos[i], 1);
        v[i] = {vec3(p.x, p.y, 0), uv[i], c, local[i]};
    }
}

bool ScreenRenderer::CoversScreen(const vec2 (&pos)[4], const mat3& transform) const {
    vec2 p[4];
    for (int i = 0; i < 4; ++i) p[i] = vec2(transform * vec3(pos[i], 1));
    auto cross = [](vec2 a, vec2 b) { return a.x * b.y - a.y * b.x; };
    // Twice the quad's signed area, summed over its two triangles. The sign is the winding, so
    // multiplying by it below makes the test work for mirrored transforms too; zero means a
    // flattened quad. An untransformed 540 by 960 rectangle gives -518400 - 518400 = -1036800.
    const float turn = cross(p[1] - p[0], p[2] - p[1]) + cross(p[3] - p[2], p[0] - p[3]);
    if (turn == 0) return false;
    const vec2 corners[4] = {{0, 0}, {m_size.x, 0}, {m_size.x, m_size.y}, {0, m_size.y}};
    // Every screen corner on the inner side of every edge of the (convex) quad.
    for (int i = 0; i < 4; ++i) {
        // A corner exactly on an edge gives 0 and counts as inside, so a quad that just fits the
        // screen covers it.
        const vec2 a = p[i], edge = p[(i + 1) % 4] - a;
        for (const vec2& c : corners)
            if (cross(edge, c - a) * turn < 0) return false;
    }
    return true;
}

void ScreenRenderer::DrawQuadUV(const Rect& rect, vec2 uvMin, vec2 uvMax, const ScreenPaint& paint,
                                Texture* texture) {
    DrawRect(rect, uvMin, uvMax, vec2(0), vec2(1), paint, texture);
}

void ScreenRenderer::DrawRect(const Rect& rect, vec2 uvMin, vec2 uvMax, vec2 local0, vec2 local1,
                              const ScreenPaint& paint, Texture* texture) {
    if (rect.width == 0 || rect.height == 0 || paint.color.a <= 0) return;
    // Plain colours and pictures without a transparent pixel hide what lies under them.
    const bool opaque = !texture && (paint.sprite ? paint.sprite->texture && paint.sprite->opaque() : true);
    // A texture from the caller wins over the sprite's. Nothing here tells whether it has
    // transparent pixels, so it does not count as opaque.
    if (!texture)
        texture = paint.sprite && paint.sprite->texture ? paint.sprite->texture.get() : &Texture::White();
    const vec2 pos[4] = {
        {rect.x, rect.y}, {rect.x, rect.yMax()}, {rect.xMax(), rect.yMax()}, {rect.xMax(), rect.y}};
    const vec2 uv[4] = {{uvMin.x, uvMin.y}, {uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}};
    // Each condition rules out something beneath showing through: alpha below 1 blends, a clip can
    // leave part of the screen uncovered, and a custom material's result is unknown here. Having
    // no clip also means the new batch needs none set.
    if (m_afterCover && m_batch && opaque && paint.color.a >= 1 && !paint.material && m_clips.empty() &&
        CoversScreen(pos, paint.transform)) {
        // A second cover hides the first: what lay between them is dropped.
        m_afterCover->Begin(m_batch->viewProjection(), m_batch->viewport());
        m_batch = m_afterCover;
        m_covered = true;
    }
    const vec2 local[4] = {
        {local0.x, local0.y}, {local0.x, local1.y}, {local1.x, local1.y}, {local1.x, local0.y}};
    EmitQuad(pos, uv, local, paint.color, texture, paint.material, paint.transform);
}

void ScreenRenderer::DrawQuad(const Rect& rect, const ScreenPaint& paint) {
    vec2 uv0 = paint.sprite ? paint.sprite->uvMin() : vec2(0, 1);
    vec2 uv1 = paint.sprite ? paint.sprite->uvMax() : vec2(1, 0);
    if (!paint.sprite || !paint.sprite->trimmed()) {
        DrawQuadUV(rect, uv0, uv1, paint);
        return;
    }
    // A trimmed sprite's uvMin and uvMax span only the kept region, so the quad shrinks to match.
    // With trim 0.25 to 0.75 across, a rectangle at x 100 and 200 wide is drawn from 150 to 250,
    // and its local coordinates run from 0.25 to 0.75, still relative to the whole picture.
    const vec2 t0 = paint.sprite->trim.min(), t1 = paint.sprite->trim.max();
    auto place = [&](vec2 t) { return vec2(rect.x + rect.width * t.x, rect.y + rect.height * t.y); };
    const vec2 p0 = place(t0), p1 = place(t1);
    DrawRect(Rect::MinMax(p0.x, p0.y, p1.x, p1.y), uv0, uv1, t0, t1, paint);
}

void ScreenRenderer::DrawSliced(const Rect& rect, const ScreenPaint& paint, float borderScale,
                                bool fillCenter) {
    const Sprite* s = paint.sprite;
    if (!s || !s->hasBorder() || s->size.x <= 0 || s->size.y <= 0) {
        DrawQuad(rect, paint);
        return;
    }
    if (paint.color.a <= 0) return;
    vec4 b = s->border * borderScale;  // left, bottom, right, top in local pixels
    // Corners shrink together when the rectangle cannot hold both borders.
    float sx = (b.x + b.z) > std::abs(rect.width) ? std::abs(rect.width) / (b.x + b.z) : 1;
    float sy = (b.y + b.w) > std::abs(rect.height) ? std::abs(rect.height) / (b.y + b.w) : 1;
    vec2 uv0 = s->uvMin(), uv1 = s->uvMax();
    // Borders of 30 + 30 in a width of 40 scale by 40 / 60, leaving 20 each and no middle. Borders
    // that fit keep factor 1, which also avoids dividing by a zero sum.
    float xs[4] = {rect.x, rect.x + b.x * sx, rect.xMax() - b.z * sx, rect.xMax()};
    float ys[4] = {rect.y, rect.y + b.y * sy, rect.yMax() - b.w * sy, rect.yMax()};
    // Texture cuts use the unscaled border, so borderScale changes the size on screen but not
    // which texels a piece shows: a border of 16 in a size of 64 cuts a quarter of the way from
    // uv0 to uv1.
    float us[4] = {uv0.x, uv0.x + (uv1.x - uv0.x) * s->border.x / s->size.x,
                   uv1.x - (uv1.x - uv0.x) * s->border.z / s->size.x, uv1.x};
    float vs[4] = {uv0.y, uv0.y + (uv1.y - uv0.y) * s->border.y / s->size.y,
                   uv1.y - (uv1.y - uv0.y) * s->border.w / s->size.y, uv1.y};
    // Places a point within the whole rectangle, so local coordinates run on across the nine
    // pieces instead of restarting in each.
    auto across = [&](float x, float y) {
        return vec2(rect.width != 0 ? (x - rect.x) / rect.width : 0,
                    rect.height != 0 ? (y - rect.y) / rect.height : 0);
    };
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fillCenter) continue;
            if (xs[col + 1] == xs[col] || ys[row + 1] == ys[row]) continue;
            DrawRect(Rect::MinMax(xs[col], ys[row], xs[col + 1], ys[row + 1]), {us[col], vs[row]},
                     {us[col + 1], vs[row + 1]}, across(xs[col], ys[row]), across(xs[col + 1], ys[row + 1]),
                     paint);
        }
    }
}

namespace {
// Where a ray from `c` at `degrees` leaves the unit square.
vec2 ExitPoint(vec2 c, float degrees) {
    float a = degrees * Math::Deg2Rad;
    vec2 d(std::cos(a), std::sin(a));
    // The nearest side ahead in x or y bounds the distance. A direction component within 1e-6 of
    // zero is skipped, as the ray runs along that side. From (0.5, 0.5) at 0 degrees only x
    // counts: t = 0.5 / 1, so the exit is (1, 0.5).
    float t = 1e9f;
    if (d.x > 1e-6f) t = std::min(t, (1 - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1 - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
    return c + d * std::max(0.0f, t);
}

// The part of a convex polygon inside the box [lo, hi], one edge of the box after another.
void ClipToBox(std::vector<vec2>& polygon, vec2 lo, vec2 hi) {
    // Cuts at low x, low y, high x and high y in turn, feeding each result into the next. Convex
    // input stays convex, which the caller's triangle fan relies on.
    std::vector<vec2> in;
    for (int side = 0; side < 4 && !polygon.empty(); ++side) {
        const int axis = side % 2;
        const float edge = side < 2 ? lo[axis] : hi[axis];
        auto inside = [&](vec2 p) { return side < 2 ? p[axis] >= edge : p[axis] <= edge; };
        in.swap(polygon);
        polygon.clear();
        for (size_t i = 0; i < in.size(); ++i) {
            const vec2 a = in[i], b = in[(i + 1) % in.size()];
            if (inside(a)) polygon.push_back(a);
            if (inside(a) != inside(b)) {
                // One end is inside and the other is not, so they differ on this axis and the
                // divisor is not zero.
                const float f = (edge - a[axis]) / (b[axis] - a[axis]);
                vec2 cut = a + (b - a) * f;
                cut[axis] = edge;
                polygon.push_back(cut);
            }
        }
    }
}
}  // namespace

void ScreenRenderer::DrawFilled(const Rect& rect, const ScreenPaint& paint, FillMethod method, float amount,
                                int origin, bool clockwise) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0 || paint.color.a <= 0) return;
    const Sprite* sprite = paint.sprite;
    const vec2 uv0 = sprite ? sprite->uvMin() : vec2(0, 1);
    const vec2 uv1 = sprite ? sprite->uvMax() : vec2(1, 0);
    // Positions are on the whole picture, 0..1; a trimmed picture's region covers [t0, t1] of it.
    auto uvAt = [&](vec2 t) { return sprite ? sprite->UvAt(t) : uv0 + (uv1 - uv0) * t; };
    const bool trimmed = sprite && sprite->trimmed();
    const vec2 t0 = trimmed ? sprite->trim.min() : vec2(0), t1 = trimmed ? sprite->trim.max() : vec2(1);
    if (method == FillMethod::Horizontal || method == FillMethod::Vertical) {
        vec2 lo(0), hi(1);
        int axis = method == FillMethod::Horizontal ? 0 : 1;
        // Filling starts at the low side unless origin is 1: amount 0.3 gives 0..0.3, or 0.7..1
        // from the far side.
        if (origin == 1)
            lo[axis] = 1 - amount;
        else
            hi[axis] = amount;
        // Keeps the overlap of the filled part and the region: a fill of 0..0.3 against a region
        // of 0.5..1 ends with hi below lo.
        lo = glm::max(lo, t0);
        hi = glm::min(hi, t1);
        if (hi.x <= lo.x || hi.y <= lo.y) return;  // the filled part holds none of the region
        Rect r = Rect::MinMax(rect.x + rect.width * lo.x, rect.y + rect.height * lo.y,
                              rect.x + rect.width * hi.x, rect.y + rect.height * hi.y);
        DrawRect(r, uvAt(lo), uvAt(hi), lo, hi, paint);
        return;
    }
    // Radial: a sector of the unit square around `c`, from `start` through `sweep` degrees.
    vec2 c;
    float start, full;
    origin = ((origin % 4) + 4) % 4;
    if (method == FillMethod::Radial90) {
        // Angles are in degrees, from the positive x axis towards positive y. starts holds the
        // upper end of each range: origin 0, at corner (0, 0), spans 0 to 90.
        static const vec2 centres[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static const float starts[4] = {90, 0, -90, 180};
        c = centres[origin];
        start = starts[origin];
        full = 90;
    } else if (method == FillMethod::Radial180) {
        static const vec2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static const float starts[4] = {180, 90, 0, -90};
        c = centres[origin];
        start = starts[origin];
        full = 180;
    } else {
        static const float starts[4] = {-90, 0, 90, 180};
        c = {0.5f, 0.5f};
        start = starts[origin];
        full = 360;
    }
    // Clockwise turns to smaller angles; counter-clockwise starts from the other end.
    float a0 = clockwise ? start - full * amount : start - full;
    // For that quarter with amount 0.25, clockwise covers 67.5 to 90 and counter-clockwise 0 to
    // 22.5; either way a0 is the lower end.
    float a1 = clockwise ? start : start - full + full * amount;
    std::vector<vec2> boundary{ExitPoint(c, a0)};
    struct CornerAt {
        float angle;
        vec2 p;
    };
    std::vector<CornerAt> corners;
    for (vec2 k : {vec2(0, 0), vec2(1, 0), vec2(1, 1), vec2(0, 1)}) {
        if (glm::length(k - c) < 1e-6f) continue;
        float ang = std::atan2(k.y - c.y, k.x - c.x) * Math::Rad2Deg;
        while (ang <= a0) ang += 360;
        while (ang > a0 + 360) ang -= 360;
        // Angles now lie in (a0, a0 + 360], so a corner exactly at a0 lands at the far end and is
        // left out; ExitPoint already supplies it. A full circle half filled clockwise from origin
        // 0 has a0 = -270 and a1 = -90: (0, 1) moves from 135 to -225, (0, 0) stays at -135, and
        // both are kept.
        if (ang < a1) corners.push_back({ang, k});
    }
    std::sort(corners.begin(), corners.end(),
              [](const CornerAt& x, const CornerAt& y) { return x.angle < y.angle; });
    for (const auto& k : corners) boundary.push_back(k.p);
    boundary.push_back(ExitPoint(c, a1));

    Texture* texture =
        paint.sprite && paint.sprite->texture ? paint.sprite->texture.get() : &Texture::White();
    auto place = [&](vec2 t) { return vec2(rect.x + rect.width * t.x, rect.y + rect.height * t.y); };
    std::vector<vec2> piece;
    for (size_t i = 0; i + 1 < boundary.size(); ++i) {
        // Works one triangle at a time because a sector past 180 degrees need not be convex as a
        // whole, while ClipToBox and the fan need convex input.
        piece = {c, boundary[i], boundary[i + 1]};
        // Past a trimmed region the texture holds other pictures: keep the part over the region.
        if (trimmed) ClipToBox(piece, t0, t1);
        // A fan of triangles, each a quad whose last two corners coincide.
        for (size_t k = 1; k + 1 < piece.size(); ++k) {
            const vec2 a = piece[0], b = piece[k], d = piece[k + 1];
            const vec2 pos[4] = {place(a), place(b), place(d), place(d)};
            const vec2 uv[4] = {uvAt(a), uvAt(b), uvAt(d), uvAt(d)};
            const vec2 local[4] = {a, b, d, d};
            // Bypasses DrawRect, so a radial fill is not tested as a cover.
            EmitQuad(pos, uv, local, paint.color, texture, paint.material, paint.transform);
        }
    }
}

void ScreenRenderer::DrawText(const TextLayout& layout, const Rect& rect, const ScreenPaint& paint) {
    if (paint.color.a <= 0) return;
    int limit = layout.maxVisibleCharacters();
    for (const GlyphQuad& g : layout.glyphs()) {
        // A negative limit shows all glyphs; a limit of 3 shows characters 0 to 2. Stopping at the
        // first one past it relies on glyphs being in character order.
        if (limit >= 0 && g.character >= limit) break;
        Rect r(rect.x + g.rect.x, rect.y + g.rect.y, g.rect.width, g.rect.height);
        const vec2 pos[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
        const vec2 uv[4] = {
            {g.uvMin.x, g.uvMin.y}, {g.uvMin.x, g.uvMax.y}, {g.uvMax.x, g.uvMax.y}, {g.uvMax.x, g.uvMin.y}};
        const vec2 local[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        EmitQuad(pos, uv, local, g.color * paint.color, g.page, paint.material, paint.transform);
    }
}

void ScreenRenderer::DrawText(std::string_view text, const TextStyle& style, const Rect& rect,
                              const ScreenPaint& paint) {
    // Builds a layout on every call; a caller drawing unchanged text can keep a TextLayout and use
    // the other overload.
    DrawText(TextLayout::Build(text, style, rect.size()), rect, paint);
}
