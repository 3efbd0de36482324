#include "widgets/BoardFit.h"

#include <algorithm>
#include <cmath>

#include "core/CameraViewData.h"
#include "platform/core/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"

MAKEOVER_COMPONENT(BoardFit, Component) {
    type.Field("View", &BoardFit::View)
        .Field("Interface", &BoardFit::Interface)
        .Field("ShownAt", &BoardFit::ShownAt)
        .Field("HiddenAt", &BoardFit::HiddenAt)
        .Optional()
        .Field("Grid", &BoardFit::Grid)
        .Field("Extras", &BoardFit::Extras)
        .Field("Frame", &BoardFit::Frame)
        .Optional()  // a board may have no frame
        .Field("ScaleAlso", &BoardFit::ScaleAlso)
        .Field("TopInset", &BoardFit::TopInset)
        .Field("BottomInset", &BoardFit::BottomInset)
        .Field("SideInset", &BoardFit::SideInset)
        .Field("FramePadding", &BoardFit::FramePadding)
        .Field("MaxScale", &BoardFit::MaxScale)
        .Field("Peek", &BoardFit::Peek)
        .Optional();
}

namespace {
constexpr float kBackOff = 0.1f;  // how far in-out-back easing first goes the wrong way

Rect Join(const Rect& a, const Rect& b) {
    // An empty rect has no bounds to add; merging its numbers would stretch the result towards a
    // place where nothing is drawn.
    if (a.empty()) return b;
    if (b.empty()) return a;
    return Rect::MinMax(std::min(a.xMin(), b.xMin()), std::min(a.yMin(), b.yMin()),
                        std::max(a.xMax(), b.xMax()), std::max(a.yMax(), b.yMax()));
}
}  // namespace

void BoardFit::Start() {
    Fit();
}

// A board begins where it rests between puzzles: placed after the first frame's moves, once the
// grid has given its size and a puzzle's "hide at once" has run to the marker it read then.
void BoardFit::LateUpdate() {
    if (m_placed) return;
    m_placed = true;
    Fit();
    if (!HiddenAt) return;
    Transform* t = transform();
    const vec3 at(t->position().x, HiddenAt->transform()->position().y, t->position().z);
    t->SetLocalPosition(t->parent() ? t->parent()->InverseTransformPoint(at) : at);
}

// Every frame: cheap, and the board is right before the slide that reads its marker.
void BoardFit::Update() {
    Fit();
}

void BoardFit::SetGridSize(vec2 size) {
    m_gridSize = size;
    Fit();
}

Rect BoardFit::ContentRect() const {
    Rect content;
    const vec2 grid = Grid ? vec2(Grid->transform()->localPosition()) : vec2(0);
    if (m_gridSize.x > 0 && m_gridSize.y > 0) {
        // Must match the frame size set in Fit: a grid 8 wide with padding 0.5 gives a half width
        // of 4.5, so 9 in all.
        const vec2 half = m_gridSize * 0.5f + (Frame ? vec2(FramePadding) : vec2(0));
        content = Rect::MinMax(grid.x - half.x, grid.y - half.y, grid.x + half.x, grid.y + half.y);
    }
    // Going through the board's inverse matrix cancels the scale Fit set earlier; otherwise each
    // frame's result would feed into the next.
    const mat4 toBoard = glm::inverse(transform()->localToWorldMatrix());
    for (const auto& extra : Extras) {
        if (!extra || !extra->sprite) continue;
        const vec2 extent = extra->drawnSize();
        const vec2 lo = -extra->sprite->pivot * extent;
        const mat4 m = toBoard * extra->transform()->localToWorldMatrix();
        vec2 a(1e9f), b(-1e9f);
        // All four corners are needed because a rotated picture can have its extremes at any of
        // them.
        for (vec2 corner : {lo, lo + extent, vec2(lo.x, lo.y + extent.y), vec2(lo.x + extent.x, lo.y)}) {
            const vec2 p(m * vec4(corner, 0, 1));
            a = glm::min(a, p);
            b = glm::max(b, p);
        }
        content = Join(content, Rect::MinMax(a.x, a.y, b.x, b.y));
    }
    return content;
}

namespace {
struct Mapping {
    float unit = 1;      // screen pixels per interface unit
    float perPixel = 0;  // world units per screen pixel on the board's plane
};

Mapping MappingOf(const BoardFit& fit) {
    Mapping m;
    const float h = static_cast<float>(Screen::height);
    if (fit.Interface) {
        if (auto* scaler = fit.Interface->GetComponent<CanvasScaler>())
            m.unit = scaler->ScaleFor(vec2(static_cast<float>(Screen::width), h));
    }
    const float depth = fit.transform()->position().z - fit.View->ViewPosition.z;
    // The main camera widens its view on screens narrower than its reference aspect.
    const Camera* camera = Camera::main();
    const float widening = camera ? camera->widening() : 1.0f;
    m.perPixel = 2 * depth * std::tan(glm::radians(fit.View->FieldOfView) * 0.5f) * widening / h;
    return m;
}
}  // namespace

Rect BoardFit::Seen() const {
    if (!View) return {};
    const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
    const float perPixel = MappingOf(*this).perPixel;
    const vec2 c(View->ViewPosition);
    return Rect::MinMax(c.x - w * 0.5f * perPixel, c.y - h * 0.5f * perPixel, c.x + w * 0.5f * perPixel,
                        c.y + h * 0.5f * perPixel);
}

float BoardFit::WorldPerUnit() const {
    if (!View) return 0;
    const Mapping m = MappingOf(*this);
    return m.unit * m.perPixel;
}

Rect BoardFit::Space() const {
    const Rect view = Seen();
    if (view.empty()) return {};
    const float unit = WorldPerUnit();
    return Rect::MinMax(view.xMin() + SideInset * unit, view.yMin() + BottomInset * unit,
                        view.xMax() - SideInset * unit, view.yMax() - TopInset * unit);
}

void BoardFit::Fit() {
    if (Frame && m_gridSize.x > 0) {
        Frame->drawMode = SpriteDrawMode::Sliced;
        Frame->size = m_gridSize + vec2(2 * FramePadding);
        const vec2 grid = Grid ? vec2(Grid->transform()->localPosition()) : vec2(0);
        Frame->transform()->SetLocalPosition(vec3(grid, Frame->transform()->localPosition().z));
    }
    const Rect content = ContentRect();
    const Rect space = Space();
    if (content.empty() || space.empty()) return;
    const float scale = std::min({space.width / content.width, space.height / content.height, MaxScale});
    Transform* t = transform();
    t->SetLocalScale(vec3(scale, scale, t->localScale().z));
    for (const auto& other : ScaleAlso) {
        if (other) other->transform()->SetLocalScale(vec3(scale, scale, other->transform()->localScale().z));
    }
    // The content's centre on the space's centre: sideways now, upright where the board slides to.
    const vec2 centre = space.center() - content.center() * scale;
    Transform* parent = t->parent();
    const vec3 local =
        parent ? parent->InverseTransformPoint(vec3(centre, t->position().z)) : vec3(centre, 0);
    t->SetLocalPosition(vec3(local.x, t->localPosition().y, t->localPosition().z));
    if (ShownAt) {
        Transform* marker = ShownAt->transform();
        marker->SetPosition(vec3(marker->position().x, centre.y, marker->position().z));
    }
    if (HiddenAt) {
        // The slide's in-out-back easing first backs off by a tenth of the way: the hidden height
        // h keeps `Peek` in view at h - 0.1 (shown - h).
        const float peeking = Seen().yMin() + Peek * WorldPerUnit() - content.yMax() * scale;
        const float hidden = (peeking + kBackOff * centre.y) / (1 + kBackOff);
        Transform* marker = HiddenAt->transform();
        marker->SetPosition(vec3(marker->position().x, hidden, marker->position().z));
    }
}
