// The six candy colours are nearly alike in greyscale (green and orange, red and purple), so the
// board must not rely on colour: each candy's outline differs from every other's. The candies are
// read from the cooked atlases as the game draws them, turned to greyscale, and their outlines
// compared after scaling each to one size. Writes <build>/screenshots/candies_greyscale.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tools/cookkit/Image.h"

namespace fs = std::filesystem;

namespace {
const fs::path kArt = fs::path(MAKEOVER_BINARY_DIR) / "cooked" / "art";
constexpr int kSide = 64;  // the outline grid

struct Candy {
    std::string colour;
    Image grey;                 // the cooked picture in greyscale
    std::vector<bool> outline;  // kSide x kSide: inside the candy
    double luminance = 0;       // mean over its pixels
};

Candy Load(const nlohmann::json& index, const std::string& colour) {
    const nlohmann::json& s = index["sprites"]["art/candy/candy_" + colour];
    Image page = Image::LoadPng(kArt / ("atlas_" + std::to_string(s["atlas"].get<int>()) + ".png"));
    Candy c{colour, page.Crop({s["x"], s["y"], s["w"], s["h"]}), {}, 0};
    double sum = 0;
    int count = 0;
    for (int y = 0; y < c.grey.height; ++y) {
        for (int x = 0; x < c.grey.width; ++x) {
            std::uint8_t* p = c.grey.At(x, y);
            const double l = 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
            p[0] = p[1] = p[2] = static_cast<std::uint8_t>(std::lround(l));
            if (p[3] > 127) {
                sum += l;
                ++count;
            }
        }
    }
    c.luminance = count ? sum / count : 0;
    // The ink box scaled to the grid, so size and place do not count, only the shape.
    const Image::Box box = c.grey.InkBox(0);
    c.outline.resize(static_cast<size_t>(kSide) * kSide);
    for (int gy = 0; gy < kSide; ++gy) {
        for (int gx = 0; gx < kSide; ++gx) {
            const int x = box.x + (gx * box.w + box.w / 2) / kSide;
            const int y = box.y + (gy * box.h + box.h / 2) / kSide;
            c.outline[gy * kSide + gx] = c.grey.At(x, y)[3] > 127;
        }
    }
    return c;
}
}  // namespace

TEST(CandyShapesTest, EveryPairOfCandiesDiffersInOutlineInGreyscale) {
    std::ifstream in(kArt / "index.json");
    ASSERT_TRUE(in) << "no cooked art index in " << kArt;
    const nlohmann::json index = nlohmann::json::parse(in);
    std::vector<Candy> candies;
    for (const char* colour : {"blue", "green", "orange", "pink", "purple", "red"})
        candies.push_back(Load(index, colour));

    // A sheet of the six in greyscale, for a look.
    Image sheet(static_cast<int>(candies.size()) * 80, 80);
    for (size_t i = 0; i < candies.size(); ++i) {
        for (int y = 0; y < std::min(80, candies[i].grey.height); ++y)
            for (int x = 0; x < std::min(80, candies[i].grey.width); ++x)
                std::copy_n(candies[i].grey.At(x, y), 4, sheet.At(static_cast<int>(i) * 80 + x, y));
    }
    fs::create_directories(fs::path(MAKEOVER_BINARY_DIR) / "screenshots");
    sheet.SavePng(fs::path(MAKEOVER_BINARY_DIR) / "screenshots" / "candies_greyscale.png");

    for (size_t i = 0; i < candies.size(); ++i) {
        for (size_t j = i + 1; j < candies.size(); ++j) {
            int differ = 0, either = 0;
            for (int k = 0; k < kSide * kSide; ++k) {
                differ += candies[i].outline[k] != candies[j].outline[k];
                either += candies[i].outline[k] || candies[j].outline[k];
            }
            const double share = either ? double(differ) / either : 0;
            // A tenth of the joint outline apart: a circle and a rounded square still are.
            EXPECT_GE(share, 0.10) << candies[i].colour << " and " << candies[j].colour
                                   << " have nearly the same outline (" << share
                                   << " apart); in greyscale they read " << candies[i].luminance << " and "
                                   << candies[j].luminance;
        }
    }
}
