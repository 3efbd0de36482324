#pragma once
// Screen-space drawing for the interface, drawn after the world every frame.
//
// Units are screen pixels, origin at the bottom left (Screen::width × Screen::height). Every draw
// takes the 2-D affine `transform` of its ScreenPaint, from the rectangle's local pixels to the
// screen, so rotated and scaled rectangles draw exactly (identity: the rectangle is in screen pixels).
// Draws are accepted only inside a drawer: a callback registered with AddDrawer, which the renderer
// runs every frame after the world, in ascending `order` (equal orders in registration order).
// Draws go out in call order; consecutive draws with the same texture, material and clip share a
// draw call. Get the instance with World::Service<ScreenRenderer>() (no GL context needed to register).
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/render/Rect.h"
#include "platform/render/TextLayout.h"

using glm::mat3;

class Material;
class Sprite;
class SpriteBatch;
class Texture;

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Fill origins (the `origin` argument of DrawFilled):
//   Horizontal 0 left, 1 right.  Vertical 0 bottom, 1 top.
//   Radial90   the corner it turns around: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
//   Radial180  the edge whose middle it turns around: 0 bottom, 1 left, 2 top, 3 right.
//   Radial360  the edge it starts from, turning around the centre: 0 bottom, 1 right, 2 top, 3 left.

struct ScreenPaint {
    const Sprite* sprite = nullptr;      // nullptr: a plain colour
    Color color = Color::White();        // straight alpha; multiplies the picture
    const Material* material = nullptr;  // nullptr: the default sprite material
    mat3 transform{1};                   // local pixels → screen pixels (column-major, 2-D affine)
};

class ScreenRenderer {
public:
    using DrawerId = uint64_t;

    ScreenRenderer();
    ~ScreenRenderer();
    ScreenRenderer(const ScreenRenderer&) = delete;
    ScreenRenderer& operator=(const ScreenRenderer&) = delete;

    DrawerId AddDrawer(int order, std::function<void(ScreenRenderer&)> draw);
    void RemoveDrawer(DrawerId id);

    // Screen pixels of the frame being drawn.
    vec2 size() const;

    // The picture stretched over the rectangle (the whole sprite, borders ignored; a trimmed
    // picture's quad covers only its region's part of the rectangle).
    void DrawQuad(const Rect& rect, const ScreenPaint& paint);
    // The same with explicit texture coordinates of the sprite's texture (or of `texture`), spread
    // over the whole rectangle as given.
    void DrawQuadUV(const Rect& rect, vec2 uvMin, vec2 uvMax, const ScreenPaint& paint,
                    Texture* texture = nullptr);
    // Nine-slice: corners keep their size (sprite border × borderScale, in local pixels; shrunk
    // proportionally when the rectangle is smaller than two borders), edges stretch along one axis.
    // Nine-slice pictures are never trimmed.
    void DrawSliced(const Rect& rect, const ScreenPaint& paint, float borderScale = 1,
                    bool fillCenter = true);
    // Filled image: `amount` in [0, 1] of the picture, from `origin`, as FillMethod says. Radial fills
    // sweep clockwise when `clockwise`.
    void DrawFilled(const Rect& rect, const ScreenPaint& paint, FillMethod method, float amount,
                    int origin = 0, bool clockwise = true);
    // A laid-out text in the rectangle (the layout was built for rect's size); paint.color multiplies
    // every glyph's colour (alpha for fading), paint.sprite is ignored.
    void DrawText(const TextLayout& layout, const Rect& rect, const ScreenPaint& paint);
    // Lays out and draws in one call.
    void DrawText(std::string_view text, const TextStyle& style, const Rect& rect, const ScreenPaint& paint);

    // Clip rectangles in screen pixels (axis aligned); each push intersects with the current clip.
    void PushClip(const Rect& screenRect);
    void PopClip();
    // The current clip (the whole screen when none is pushed).
    Rect clip() const;

    // Renderer side: runs every drawer into `batch` for a screen of `size` pixels. With
    // `afterCover`, a quad that hides the whole screen (an opaque picture or colour at full alpha,
    // default material, no clip) and everything after it go into `afterCover` (begun with the same
    // matrix) instead: `batch` keeps only what it hides.
    void RunDrawers(SpriteBatch& batch, vec2 size, SpriteBatch* afterCover = nullptr);
    size_t drawerCount() const { return m_drawers.size(); }
    // The last RunDrawers drew such a cover: nothing drawn before it, in any pass, shows.
    bool covered() const { return m_covered; }

private:
    struct Drawer {
        DrawerId id;
        int order;
        std::function<void(ScreenRenderer&)> draw;
    };
    // Four corners in local pixels (bottom-left, top-left, top-right, bottom-right) with their uvs
    // and where they lie on the whole picture (0..1).
    void EmitQuad(const vec2 (&pos)[4], const vec2 (&uv)[4], const vec2 (&local)[4], const Color& color,
                  Texture* texture, const Material* material, const mat3& transform);
    // DrawQuadUV with the corners' places on the whole picture from local0 (bottom left) to local1.
    void DrawRect(const Rect& rect, vec2 uvMin, vec2 uvMax, vec2 local0, vec2 local1,
                  const ScreenPaint& paint, Texture* texture = nullptr);
    // The transformed quad holds every pixel of the screen.
    bool CoversScreen(const vec2 (&pos)[4], const mat3& transform) const;
    std::vector<Drawer> m_drawers;
    DrawerId m_nextId = 1;
    bool m_sorted = true;
    SpriteBatch* m_batch = nullptr;  // set while the drawers run
    vec2 m_size{0};
    std::vector<Rect> m_clips;
    SpriteBatch* m_afterCover = nullptr;
    bool m_covered = false;
};
