#pragma once
// An axis-aligned rectangle: x, y is the bottom-left corner (screen pixels or local units).
#include <algorithm>

#include "platform/core/Math.h"

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    static constexpr Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr vec2 min() const { return {x, y}; }
    constexpr vec2 max() const { return {x + width, y + height}; }
    constexpr vec2 size() const { return {width, height}; }
    constexpr vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool empty() const { return width <= 0 || height <= 0; }

    // Edges included on the left and bottom, excluded on the right and top.
    constexpr bool Contains(vec2 p) const { return p.x >= x && p.y >= y && p.x < xMax() && p.y < yMax(); }
    // The overlap (empty, with zero size, when there is none).
    constexpr Rect Intersect(const Rect& o) const {
        float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
        if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
        return MinMax(x0, y0, x1, y1);
    }
    constexpr bool operator==(const Rect&) const = default;
};
