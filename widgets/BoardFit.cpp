/*
 * Scales a board and positions it so its content fills the screen area left free by the insets.
 * Fit first sizes the frame, then compares ContentRect, in board units, with Space, in world
 * units, to get one scale for both axes. It moves the board sideways itself but hands the height
 * to the ShownAt marker. SetGridSize, Start and Update all end in Fit, so a changed screen is
 * picked up on the next frame.
 */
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
        .Field("Grid", &BoardFit::Grid)
        .Field("Extras", &BoardFit::Extras)
        .Field("Frame", &BoardFit::Frame)
        .Optional()  // a board may have no frame
        .Field("ScaleAlso", &BoardFit::ScaleAlso)
        .Field("TopInset", &BoardFit::TopInset)
        .Field("BottomInset", &BoardFit::BottomInset)
        .Field("SideInset", &BoardFit::SideInset)
        .Field("FramePadding", &BoardFit::FramePadding)
        .Field("MaxScale", &BoardFit::MaxScale);
}

namespace {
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

Rect BoardFit::Space() const {
    if (!View) return {};
    const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
    float unit = 1;  // screen pixels per interface unit
    if (Interface) {
        if (auto* scaler = Interface->GetComponent<CanvasScaler>()) unit = scaler->ScaleFor(vec2(w, h));
    }
    const float depth = transform()->position().z - View->ViewPosition.z;
    // The main camera widens its view on screens narrower than its reference aspect.
    const Camera* camera = Camera::main();
    const float widening = camera ? camera->widening() : 1.0f;
    // World units per pixel at the board's depth: the visible height divided by the screen height.
    // With depth 10, a 90 degree view, no widening and 1000 pixels, that is 2 * 10 * 1 / 1000 =
    // 0.02. The depth must be positive, so the board lies at a greater z than the view.
    const float perPixel = 2 * depth * std::tan(glm::radians(View->FieldOfView) * 0.5f) * widening / h;
    auto toWorld = [&](float px, float py) {
        return vec2(View->ViewPosition.x + (px - w * 0.5f) * perPixel,
                    View->ViewPosition.y + (py - h * 0.5f) * perPixel);
    };
    const vec2 lo = toWorld(SideInset * unit, BottomInset * unit);
    const vec2 hi = toWorld(w - SideInset * unit, h - TopInset * unit);
    return Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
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
    // The tightest limit wins: content 9 by 9 in a space 6 by 12 gives 0.67, 1.33 and the cap 1.2,
    // so 0.67.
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
    // Only x is written; setting y here would override the slide, as this runs every frame.
    t->SetLocalPosition(vec3(local.x, t->localPosition().y, t->localPosition().z));
    if (ShownAt) {
        Transform* marker = ShownAt->transform();
        marker->SetPosition(vec3(marker->position().x, centre.y, marker->position().z));
    }
}
