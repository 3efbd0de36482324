/*
 * Assigns picture sizes to atlas pages with stb_rect_pack, filling one page after another until
 * none is left. Each rectangle is grown by the padding on all sides before packing, and the
 * placement is shifted back by it, so callers get the corner of the picture itself. Pictures are
 * known by their input index, which travels as the rectangle's id, so placements come out in input
 * order whatever order they were packed in.
 */
#include "tools/artcook/AtlasPacker.h"

#include <stb_rect_pack.h>

#include <algorithm>
#include <stdexcept>

namespace {
// Pages are cut to what they hold (GLES 3.0 takes any size), in steps of 4 pixels.
int PageSide(int used, int maxSize) {
    // Rounds up to a multiple of 4: 130 becomes 133 / 4 * 4 = 132, and 128 stays. The cap matters
    // when the page limit is not itself a multiple of 4.
    return std::min(maxSize, (used + 3) / 4 * 4);
}
}  // namespace

PackedAtlases AtlasPacker::Pack(const std::vector<std::pair<int, int>>& sizes, int maxSize, int padding,
                                bool tight) {
    PackedAtlases out;
    out.placements.resize(sizes.size());
    std::vector<int> remaining;
    for (int i = 0; i < static_cast<int>(sizes.size()); ++i) {
        if (!Fits(sizes[i].first, sizes[i].second, maxSize, padding))
            throw std::logic_error("AtlasPacker::Pack: picture larger than a page");
        remaining.push_back(i);
    }
    // One node per pixel of width lets stb_rect_pack place at exact positions without rounding
    // widths. The widest target is maxSize, so this buffer serves every attempt.
    std::vector<stbrp_node> nodes(maxSize);
    // Tries all remaining pictures on one w by h page and overwrites `rects`. True means that all
    // fit; otherwise each was_packed flag tells which ones did.
    auto tryPack = [&](int w, int h, std::vector<stbrp_rect>& rects) {
        stbrp_context context;
        stbrp_init_target(&context, w, h, nodes.data(), w);
        rects.clear();
        for (int i : remaining)
            rects.push_back({i, sizes[i].first + 2 * padding, sizes[i].second + 2 * padding, 0, 0, 0});
        return stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size())) == 1;
    };
    while (!remaining.empty()) {
        int page = static_cast<int>(out.sizes.size());
        // The smallest square page that takes everything left, else a full page and go on.
        std::vector<stbrp_rect> rects;
        bool all = false;
        // Sides double from 64 and stay below maxSize; for 2048 the last one tried here is 1024.
        // The full page comes after, and its partial result in `rects` is what gets used when not
        // everything fits.
        for (int side = 64; side < maxSize && !all; side *= 2) all = tryPack(side, side, rects);
        if (!all) all = tryPack(maxSize, maxSize, rects);
        if (all && tight) {
            // Any shape in steps of 64 that takes them all with less area once cut.
            std::vector<stbrp_rect> best = rects;
            auto area = [&](const std::vector<stbrp_rect>& placed) {
                int w = 1, h = 1;
                for (const stbrp_rect& r : placed) {
                    w = std::max(w, r.x + r.w);
                    h = std::max(h, r.y + r.h);
                }
                return static_cast<long long>(PageSide(w, maxSize)) * PageSide(h, maxSize);
            };
            long long bestArea = area(best);
            for (int w = 64; w <= maxSize; w += 64)
                for (int h = 64; h <= maxSize; h += 64) {
                    // Skips shapes with at least twice the best cut area: against 128x128, which
                    // is 16384, a 256x128 page is not tried. Smaller ones are, since cutting may
                    // shrink them below the best.
                    if (static_cast<long long>(w) * h >= bestArea * 2) continue;
                    if (tryPack(w, h, rects) && area(rects) < bestArea) {
                        bestArea = area(rects);
                        best = rects;
                    }
                }
            // The last attempt overwrote `rects`, so the best layout has to be put back before
            // placements are read from it.
            rects = std::move(best);
        }
        std::vector<int> left;
        int usedW = 1, usedH = 1;
        for (const stbrp_rect& r : rects) {
            if (!r.was_packed) {
                left.push_back(r.id);
                continue;
            }
            out.placements[r.id] = {page, r.x + padding, r.y + padding};
            usedW = std::max(usedW, r.x + r.w);
            usedH = std::max(usedH, r.y + r.h);
        }
        // Every picture fits an empty page, so a page always takes at least one.
        if (left.size() == remaining.size()) throw std::logic_error("AtlasPacker::Pack: no progress");
        // r.w and r.h include the padding, so the cut page still has room for the apron of its
        // outermost pictures.
        out.sizes.emplace_back(PageSide(usedW, maxSize), PageSide(usedH, maxSize));
        remaining = std::move(left);
    }
    return out;
}
