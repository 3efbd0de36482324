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

// Replaces the two that add the fewest pixels joined by their union, put last.
void JoinCheapest(std::vector<PixelRect>& rects) {
    size_t a = 0, b = 1;
    for (size_t p = 0; p < rects.size(); ++p)
        for (size_t q = p + 1; q < rects.size(); ++q)
            if (Waste(rects[p], rects[q]) < Waste(rects[a], rects[b])) a = p, b = q;
    const PixelRect joined = Union(rects[a], rects[b]);
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(b));
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(a));
    rects.push_back(joined);
}

// The parts of `r` outside `o` (up to four), added to `out`.
void Subtract(const PixelRect& r, const PixelRect& o, std::vector<PixelRect>& out) {
    if (!Overlap(r, o)) {
        out.push_back(r);
        return;
    }
    const int y0 = std::max(r.y0, o.y0), y1 = std::min(r.y1, o.y1);
    if (r.y0 < o.y0) out.push_back({r.x0, r.y0, r.x1, o.y0});
    if (r.y1 > o.y1) out.push_back({r.x0, o.y1, r.x1, r.y1});
    if (r.x0 < o.x0) out.push_back({r.x0, y0, o.x0, y1});
    if (r.x1 > o.x1) out.push_back({o.x1, y0, r.x1, y1});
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
    // First a few boxes, each joining another where little is wasted; they may still overlap.
    std::vector<PixelRect> boxes;
    auto clamp = [](float v, int hi) {
        return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(hi)));
    };
    for (const vec4& box : m_boxes) {
        PixelRect r{clamp(std::floor(box.x), width), clamp(std::floor(box.y), height),
                    clamp(std::ceil(box.z), width), clamp(std::ceil(box.w), height)};
        if (r.x1 <= r.x0 || r.y1 <= r.y0) continue;
        for (size_t k = 0; k < boxes.size();) {
            if (Waste(r, boxes[k]) <= kCheapWaste) {
                r = Union(r, boxes[k]);
                boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(k));
                k = 0;
            } else {
                ++k;
            }
        }
        boxes.push_back(r);
        if (boxes.size() > kMaxRects) JoinCheapest(boxes);
    }
    // Then disjoint, since each rectangle is drawn over from its own clear: the largest whole, the
    // others cut to what lies outside those before them (a pulsing button across her is redrawn
    // at its two ends, not as the box of both).
    std::stable_sort(boxes.begin(), boxes.end(),
                     [](const PixelRect& a, const PixelRect& b) { return a.Area() > b.Area(); });
    std::vector<PixelRect> rects, pieces, cut;
    for (const PixelRect& box : boxes) {
        pieces.assign(1, box);
        for (const PixelRect& o : rects) {
            cut.clear();
            for (const PixelRect& p : pieces) Subtract(p, o, cut);
            pieces.swap(cut);
        }
        rects.insert(rects.end(), pieces.begin(), pieces.end());
    }
    // Too many pieces: join the pair that adds the fewest pixels, and whatever that overlaps.
    while (rects.size() > kMaxRects) {
        JoinCheapest(rects);
        PixelRect joined = rects.back();
        rects.pop_back();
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
