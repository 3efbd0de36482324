#pragma once
// Which pixels of a kept frame must be drawn again: compares what each pass drew last frame with what
// it draws now, quad by quad in drawing order, and gives a few disjoint rectangles that cover every
// quad that appeared, went or changed. A pixel outside them is covered by the same quads, in the same
// order, with the same state as last frame, so it already shows what a full redraw would.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

// One quad as far as its pixels go: a hash of its vertices, texture, material and clip, and the
// viewport pixels it may touch (x0, y0, x1, y1).
struct QuadKey {
    uint64_t hash = 0;
    vec4 bounds{0};
    bool fresh = false;  // its texture changes with this frame: redrawn though it looks the same
};

// Whole pixels, x0 and y0 included, x1 and y1 excluded.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int Area() const { return (x1 - x0) * (y1 - y0); }
    bool operator==(const PixelRect&) const = default;
};

class RedrawRegion {
public:
    // Drawing several rectangles costs a walk of the frame each.
    static constexpr size_t kMaxRects = 4;

    void Clear() { m_boxes.clear(); }
    // The whole frame.
    void AddAll() { m_boxes.emplace_back(-1e30f, -1e30f, 1e30f, 1e30f); }
    void Add(const vec4& box) { m_boxes.push_back(box); }
    static constexpr size_t kNone = static_cast<size_t>(-1);
    // Adds the bounds of every quad of `now` that `before` does not have at the same place in the
    // order, and of every quad of `before` that `now` lost. Returns the index in `now` of the first
    // quad from which on things differ (now.size() when only quads at the end went), kNone when
    // nothing did.
    size_t Compare(const std::vector<QuadKey>& before, const std::vector<QuadKey>& now);
    // Disjoint rectangles inside a width x height frame covering everything added; empty when
    // nothing changed.
    std::vector<PixelRect> Rects(int width, int height) const;

private:
    std::vector<vec4> m_boxes;
};
