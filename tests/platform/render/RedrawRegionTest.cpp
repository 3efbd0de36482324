/*
 * Checks how RedrawRegion turns changes into the pixel rectangles to redraw. Changes come in
 * through Compare, from two lists of quads, or straight through Add and AddAll; Rects then answers
 * for a screen of the given size. Small cases are held to exact rectangles, larger scattered sets
 * to the rules alone: no more than kMaxRects, no pixel shared, every change covered.
 */
#include "platform/render/RedrawRegion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {
QuadKey Key(uint64_t hash, float x0, float y0, float x1, float y1) {
    return {hash, vec4(x0, y0, x1, y1)};
}

// Edges are half open: x1 and y1 are the first pixels outside, so rectangles that only touch share
// none.
bool Covers(const std::vector<PixelRect>& rects, int x, int y) {
    for (const PixelRect& r : rects)
        if (x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1) return true;
    return false;
}
}  // namespace

TEST(RedrawRegionTest, OnlyTheQuadsThatAppearedWentOrChangedAreRedrawn) {
    const QuadKey a = Key(1, 0, 0, 10, 10), b = Key(2, 100, 100, 110, 110), c = Key(3, 200, 200, 210, 210),
                  d = Key(4, 300, 300, 310, 310);
    struct Case {
        const char* what;
        std::vector<QuadKey> before, now;
        std::vector<PixelRect> expected;
    };
    // Rectangles may take in unchanged pixels: boxes 100..110 and 150..160 come back as one,
    // 100..160 both ways. A box from (-20, 950) to (30, 990) is cut to (0, 950)..(30, 960).
    const Case cases[] = {
        {"nothing changed", {a, b, c}, {a, b, c}, {}},
        {"one changed in place",
         {a, b, c},
         {a, Key(9, 150, 150, 160, 160), c},
         {{100, 100, 160, 160}}},  // its old and new place, close enough to be one
        {"one added in the middle: those after it stay", {a, c, d}, {a, b, c, d}, {{100, 100, 110, 110}}},
        {"one removed in the middle", {a, b, c, d}, {a, c, d}, {{100, 100, 110, 110}}},
        {"one added at the end", {a, b}, {a, b, d}, {{300, 300, 310, 310}}},
        {"all gone", {a}, {}, {{0, 0, 10, 10}}},
        {"partly off screen: cut to it", {}, {Key(5, -20, 950, 30, 990)}, {{0, 950, 30, 960}}},
    };
    for (const Case& k : cases) {
        RedrawRegion region;
        region.Compare(k.before, k.now);
        EXPECT_EQ(region.Rects(540, 960), k.expected) << k.what;
    }
}

TEST(RedrawRegionTest, RectanglesAreFewDisjointAndCoverEveryChange) {
    RedrawRegion region;
    std::vector<vec4> boxes;
    // Scattered changes, some overlapping, more than there may be rectangles.
    for (int i = 0; i < 12; ++i) {
        // Box 5 starts at x = 485 % 460 = 25, y = 1055 % 880 = 175. All twelve end inside 540 x
        // 960, so the coverage check below needs no cutting to the screen.
        const float x = static_cast<float>((i * 97) % 460), y = static_cast<float>((i * 211) % 880);
        boxes.emplace_back(x, y, x + 30 + (i % 3) * 40, y + 20 + (i % 4) * 30);
        region.Add(boxes.back());
    }
    const std::vector<PixelRect> rects = region.Rects(540, 960);
    ASSERT_FALSE(rects.empty());
    EXPECT_LE(rects.size(), RedrawRegion::kMaxRects);
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_FALSE(rects[i].x0 < rects[j].x1 && rects[j].x0 < rects[i].x1 &&
                         rects[i].y0 < rects[j].y1 && rects[j].y0 < rects[i].y1)
                << i << " and " << j << " share pixels";
    for (const vec4& b : boxes)
        for (int x = static_cast<int>(b.x); x < static_cast<int>(b.z); x += 5)
            for (int y = static_cast<int>(b.y); y < static_cast<int>(b.w); y += 5)
                EXPECT_TRUE(Covers(rects, x, y)) << x << "," << y;

    region.Clear();
    region.AddAll();
    EXPECT_EQ(region.Rects(540, 960), (std::vector<PixelRect>{{0, 0, 540, 960}}));
}

TEST(RedrawRegionTest, ABarAcrossATallChangeAddsOnlyItsEnds) {
    // Her idle loop and the pulsing button across her legs: the box of both would redraw the room
    // on either side of her.
    RedrawRegion region;
    region.Add(vec4(186, 18, 348, 618));
    region.Add(vec4(115, 126, 425, 215));
    // One box round both would be 310 x 600 = 186000 pixels; the tall box and the two ends, 71 and
    // 77 wide by 89 high, come to 110372. The comparison also fixes their order.
    EXPECT_EQ(region.Rects(540, 960),
              (std::vector<PixelRect>{{186, 18, 348, 618}, {115, 126, 186, 215}, {348, 126, 425, 215}}));
}

TEST(RedrawRegionTest, ManyScatteredChangesStayFewDisjointAndCoverEveryPixel) {
    // Every pixel of every box, for sets that overlap in all ways and need joining past the limit.
    uint32_t seed = 7;
    // Gives 0 to below - 1, so below must be positive. The fixed seed repeats the same numbers
    // each run, unsigned overflow simply wraps, and the shift drops the low bits, which vary least
    // in such a generator.
    auto next = [&seed](int below) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(below));
    };
    // One counter per pixel of the 120 x 200 screen, row by row.
    std::vector<int> hits(size_t{120} * 200);
    auto at = [](int x, int y) { return static_cast<size_t>(y) * 120 + static_cast<size_t>(x); };
    for (int set = 0; set < 2000; ++set) {
        RedrawRegion region;
        std::vector<vec4> boxes;
        const int count = 1 + next(10);
        for (int i = 0; i < count; ++i) {
            // Boxes start on screen but may end at x = 169 or y = 279, past its edges, hence the
            // std::min in the coverage loops.
            const float x = static_cast<float>(next(110)), y = static_cast<float>(next(190));
            boxes.emplace_back(x, y, x + 1 + static_cast<float>(next(60)),
                               y + 1 + static_cast<float>(next(90)));
            region.Add(boxes.back());
        }
        const std::vector<PixelRect> rects = region.Rects(120, 200);
        ASSERT_LE(rects.size(), RedrawRegion::kMaxRects) << "set " << set;
        // The counters are shared by all sets, so the last set's counts must go first.
        std::fill(hits.begin(), hits.end(), 0);
        for (const PixelRect& r : rects)
            for (int y = r.y0; y < r.y1; ++y)
                for (int x = r.x0; x < r.x1; ++x) ++hits[at(x, y)];
        for (const vec4& b : boxes)
            for (int y = static_cast<int>(b.y); y < std::min(200, static_cast<int>(b.w)); ++y)
                for (int x = static_cast<int>(b.x); x < std::min(120, static_cast<int>(b.z)); ++x)
                    ASSERT_GE(hits[at(x, y)], 1) << "set " << set << " misses " << x << "," << y;
        // Zero is fine here; two would mean a pixel drawn twice.
        ASSERT_TRUE(std::all_of(hits.begin(), hits.end(), [](int n) { return n <= 1; }))
            << "set " << set << ": rectangles share pixels";
    }
}
