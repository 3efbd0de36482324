#include "platform/render/RedrawRegion.h"

#include <algorithm>
#include <cmath>

namespace {
// How far ahead a quad that moved in the order is looked for (a piece added or removed shifts those
// after it).
constexpr size_t kLookAhead = 32;
// Two rectangles this close cost less drawn as one than walked twice.
constexpr int kCheapWaste = 64 * 64;

PixelRect Union(const PixelRect& a, const PixelRect& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

bool Overlap(const PixelRect& a, const PixelRect& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

int Waste(const PixelRect& a, const PixelRect& b) {
    return Union(a, b).Area() - a.Area() - b.Area();
}
}  // namespace

size_t RedrawRegion::Compare(const std::vector<QuadKey>& before, const std::vector<QuadKey>& now) {
    // A greedy diff that keeps the order: matched quads are the same in both frames and in the same
    // order, so what differs per pixel is among the quads added here.
    size_t first = kNone;
    auto changedAt = [&first](size_t j) { first = std::min(first, j); };
    size_t i = 0, j = 0;
    while (i < before.size() && j < now.size()) {
        if (before[i].hash == now[j].hash) {
            if (now[j].fresh) {
                Add(now[j].bounds);
                changedAt(j);
            }
            ++i;
            ++j;
            continue;
        }
        changedAt(j);
        size_t dropped = 0, added = 0;  // how far the other frame's quad reappears; 0: not seen
        for (size_t k = 1; k <= kLookAhead && !dropped && i + k < before.size(); ++k)
            if (before[i + k].hash == now[j].hash) dropped = k;
        for (size_t k = 1; k <= kLookAhead && !added && j + k < now.size(); ++k)
            if (now[j + k].hash == before[i].hash) added = k;
        if (dropped && (!added || dropped <= added)) {
            for (size_t k = 0; k < dropped; ++k) Add(before[i + k].bounds);
            i += dropped;
        } else if (added) {
            for (size_t k = 0; k < added; ++k) Add(now[j + k].bounds);
            j += added;
        } else {
            Add(before[i++].bounds);
            Add(now[j++].bounds);
        }
    }
    if (i < before.size() || j < now.size()) changedAt(j);
    for (; i < before.size(); ++i) Add(before[i].bounds);
    for (; j < now.size(); ++j) Add(now[j].bounds);
    return first;
}

std::vector<PixelRect> RedrawRegion::Rects(int width, int height) const {
    std::vector<PixelRect> rects;
    auto clamp = [](float v, int hi) {
        return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(hi)));
    };
    for (const vec4& box : m_boxes) {
        PixelRect r{clamp(std::floor(box.x), width), clamp(std::floor(box.y), height),
                    clamp(std::ceil(box.z), width), clamp(std::ceil(box.w), height)};
        if (r.x1 <= r.x0 || r.y1 <= r.y0) continue;
        // Rectangles never share a pixel: each is drawn over from its own clear.
        bool merged = true;
        while (merged) {
            merged = false;
            for (size_t k = 0; k < rects.size(); ++k) {
                if (Overlap(r, rects[k]) || Waste(r, rects[k]) <= kCheapWaste) {
                    r = Union(r, rects[k]);
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(k));
                    merged = true;
                    break;
                }
            }
        }
        rects.push_back(r);
        if (rects.size() <= kMaxRects) continue;
        // One too many: join the pair that adds the fewest pixels, then that may overlap others.
        size_t a = 0, b = 1;
        for (size_t p = 0; p < rects.size(); ++p)
            for (size_t q = p + 1; q < rects.size(); ++q)
                if (Waste(rects[p], rects[q]) < Waste(rects[a], rects[b])) a = p, b = q;
        PixelRect joined = Union(rects[a], rects[b]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(b));
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(a));
        for (bool again = true; again;) {
            again = false;
            for (size_t k = 0; k < rects.size(); ++k) {
                if (Overlap(joined, rects[k])) {
                    joined = Union(joined, rects[k]);
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(k));
                    again = true;
                    break;
                }
            }
        }
        rects.push_back(joined);
    }
    return rects;
}
