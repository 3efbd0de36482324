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

PixelRect Intersection(const PixelRect& a, const PixelRect& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// Past this many steps overlapping boxes are joined outright: a bound for a pathological pile.
constexpr size_t kMaxSteps = 4096;

// Whether `r` overlaps any of `rects` but the `skip`th.
bool Reaches(const PixelRect& r, const std::vector<PixelRect>& rects, size_t skip) {
    for (size_t k = 0; k < rects.size(); ++k)
        if (k != skip && Overlap(r, rects[k])) return true;
    return false;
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
    std::vector<PixelRect> todo;
    auto clamp = [](float v, int hi) {
        return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(hi)));
    };
    for (auto it = m_boxes.rbegin(); it != m_boxes.rend(); ++it) {
        const vec4& box = *it;
        PixelRect r{clamp(std::floor(box.x), width), clamp(std::floor(box.y), height),
                    clamp(std::ceil(box.z), width), clamp(std::ceil(box.w), height)};
        if (r.x1 > r.x0 && r.y1 > r.y0) todo.push_back(r);
    }
    // Rectangles never share a pixel: each is drawn over from its own clear. Overlapping boxes are
    // joined only when that adds few pixels; otherwise the new one is cut around the other, so that
    // her parts, moving apart, do not bring in the whole box around her.
    std::vector<PixelRect> rects;
    size_t steps = 0;
    while (!todo.empty()) {
        PixelRect r = todo.back();
        todo.pop_back();
        const bool greedy = ++steps > kMaxSteps;
        bool placed = false;
        for (size_t k = 0; k < rects.size() && !placed; ++k) {
            const PixelRect& o = rects[k];
            const bool overlap = Overlap(r, o);
            if (overlap && r.x0 >= o.x0 && r.y0 >= o.y0 && r.x1 <= o.x1 && r.y1 <= o.y1) {
                placed = true;  // nothing new
            } else if (const int shared = overlap ? Intersection(r, o).Area() : 0;
                       (Waste(r, o) + shared <= kCheapWaste &&
                        (overlap || !Reaches(Union(r, o), rects, k))) ||
                       (overlap && greedy)) {
                // Two apart are joined only where the join meets nothing else, or it would be cut
                // back into them.
                todo.push_back(Union(r, o));
                rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(k));
                placed = true;
            } else if (overlap) {
                // What of r lies outside o: the bands above and below it, and beside it between.
                const PixelRect cut = Intersection(r, o);
                const PixelRect parts[] = {{r.x0, r.y0, r.x1, cut.y0},
                                           {r.x0, cut.y1, r.x1, r.y1},
                                           {r.x0, cut.y0, cut.x0, cut.y1},
                                           {cut.x1, cut.y0, r.x1, cut.y1}};
                for (const PixelRect& p : parts)
                    if (p.x1 > p.x0 && p.y1 > p.y0) todo.push_back(p);
                placed = true;
            }
        }
        if (!placed) rects.push_back(r);
    }
    // Too many: join the pair that adds the fewest pixels (with whatever the join then overlaps).
    auto join = [&rects](size_t a, size_t b, bool apply) {
        PixelRect u = Union(rects[a], rects[b]);
        int parts = rects[a].Area() + rects[b].Area();
        std::vector<bool> in(rects.size(), false);
        in[a] = in[b] = true;
        for (bool again = true; again;) {
            again = false;
            for (size_t k = 0; k < rects.size(); ++k) {
                if (in[k] || !Overlap(u, rects[k])) continue;
                in[k] = again = true;
                u = Union(u, rects[k]);
                parts += rects[k].Area();
            }
        }
        if (apply) {
            std::vector<PixelRect> kept;
            for (size_t k = 0; k < rects.size(); ++k)
                if (!in[k]) kept.push_back(rects[k]);
            kept.push_back(u);
            rects.swap(kept);
        }
        return u.Area() - parts;
    };
    while (rects.size() > kMaxRects) {
        size_t a = 0, b = 1;
        int best = join(0, 1, false);
        for (size_t p = 0; p < rects.size(); ++p)
            for (size_t q = p + 1; q < rects.size(); ++q)
                if (const int w = join(p, q, false); w < best) best = w, a = p, b = q;
        join(a, b, true);
    }
    return rects;
}
