/*
 * Runs the art cooker as a tool over a temporary content tree and checks its exit code, its
 * messages and the files it leaves. A test fills the tree from the fixture folder or with SVG text
 * written on the spot, cooks it, reads index.json to learn where a picture lies, and samples the
 * atlas page there. Output and cache folders last for the whole test, so a second cook shows what
 * is reused, and a failed one shows that the earlier index is kept.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <array>
#include <nlohmann/json.hpp>
#include <tuple>

#include "tests/tools/ToolRun.h"
#include "tools/cookkit/CookFiles.h"
#include "tools/cookkit/Image.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const fs::path kFixtures = TOOLS_FIXTURES;

// GoogleTest builds a new fixture object for each TEST_F, so m_temp and the content, output and
// cache folders under it are not shared between tests.
class ArtCookTest : public ::testing::Test {
protected:
    fs::path Content() const { return m_temp.Path() / "content"; }
    fs::path Out() const { return m_temp.Path() / "cooked" / "art"; }

    void AddFixtures() {
        fs::create_directories(Content() / "art");
        fs::copy(kFixtures / "art", Content() / "art", fs::copy_options::recursive);
    }
    // Returns the path of the copy, since that is the file the cooker's message names. copy_file
    // without options fails on an existing target, so a copy must be removed before the same name
    // is added again.
    fs::path AddBad(const char* name, const char* group = "fixture") {
        fs::path to = Content() / "art" / group / name;
        fs::create_directories(to.parent_path());
        fs::copy_file(kFixtures / "bad" / name, to);
        return to;
    }
    // Uses the same output and cache folders on each call, with extra options placed after the
    // standard ones. No scale is passed by default, and the expected sizes rest on the cooker's
    // own 0.5.
    ToolResult Cook(std::vector<std::string> extra = {}) {
        std::vector<std::string> argv = {ARTCOOK_EXE,
                                         "--content",
                                         Content().string(),
                                         "--out",
                                         Out().string(),
                                         "--cache",
                                         (m_temp.Path() / "cache").string(),
                                         "--rsvg",
                                         RSVG_CONVERT_EXE,
                                         "--jobs",
                                         "3"};
        argv.insert(argv.end(), extra.begin(), extra.end());
        return RunTool(argv);
    }
    json Index() const { return json::parse(CookFiles::Read(Out() / "index.json")); }

    TempFolder m_temp;
};

// w and h are cooked pixels on the page, width and height the authored size: at scale 0.5 a 120x80
// picture becomes 60x40. fill is a single flat colour, which lets the middle, the corners and the
// apron be tested against one value.
struct Expected {
    const char* id;
    int w, h;
    double width, height;
    std::array<double, 2> pivot;
    double ppu;
    std::array<double, 4> border;
    std::array<int, 3> fill;
};

// Needs one row for each picture AddFixtures brings in, because the index test compares this
// array's size with the sprite count. The spill test also relies on the first two rows being
// red_box and blue_square.
const Expected kExpected[] = {
    {"art/fixture/red_box", 60, 40, 120, 80, {0.25, 0}, 200, {10, 20, 30, 5}, {0xF0, 0x36, 0x4A}},
    {"art/fixture/blue_square",
     32,
     32,
     64,
     64,
     {0.5, 0.5},
     100,
     {0, 0, 0, 0},
     {0x2F, 0x8C, 0xFF}},                                                                          // viewBox
                                                                                                   // only
    {"art/other/green_strip", 150, 20, 300, 40, {0.5, 1}, 100, {0, 0, 0, 0}, {0x36, 0xC5, 0x5A}},  // px units
};

// Compares all four channels in one assertion, so a failure prints the whole pixel. Alpha must be
// 255, which makes this fit for opaque pixels only.
void ExpectColour(const Image& page, int x, int y, const std::array<int, 3>& rgb, const std::string& what) {
    const std::uint8_t* p = page.At(x, y);
    EXPECT_EQ((std::array<int, 4>{p[0], p[1], p[2], p[3]}), (std::array<int, 4>{rgb[0], rgb[1], rgb[2], 255}))
        << what << " at " << x << "," << y;
}

}  // namespace

TEST_F(ArtCookTest, IndexDescribesEachPictureAndItsRegionHoldsItsPixels) {
    AddFixtures();
    ToolResult r = Cook();
    ASSERT_EQ(r.exitCode, 0) << r.output;
    json index = Index();
    EXPECT_EQ(index["scale"], 0.5);
    ASSERT_EQ(index["atlases"], json::array({"atlas_0.png"}));
    ASSERT_EQ(index["sprites"].size(), std::size(kExpected));
    Image page = Image::LoadPng(Out() / "atlas_0.png");
    EXPECT_LE(page.width, 2048);
    EXPECT_LE(page.height, 2048);

    std::vector<std::array<int, 4>> regions;
    for (const Expected& e : kExpected) {
        SCOPED_TRACE(e.id);
        ASSERT_TRUE(index["sprites"].contains(e.id));
        const json& s = index["sprites"][e.id];
        EXPECT_EQ(s["atlas"], 0);
        EXPECT_EQ(s["w"], e.w);
        EXPECT_EQ(s["h"], e.h);
        EXPECT_EQ(s["width"], e.width);
        EXPECT_EQ(s["height"], e.height);
        // Reading the lists as doubles makes a 0 written as an integer equal to 0.0. Exact
        // equality works because the expected values, such as 0.25, have exact binary forms.
        EXPECT_EQ(s["pivot"].get<std::vector<double>>(), std::vector<double>(e.pivot.begin(), e.pivot.end()));
        EXPECT_EQ(s["ppu"], e.ppu);
        EXPECT_EQ(s["border"].get<std::vector<double>>(),
                  std::vector<double>(e.border.begin(), e.border.end()));
        EXPECT_EQ(s.value("opaque", false), true) << "every fixture fills its whole picture";
        int x = s["x"], y = s["y"];
        // Inside the page with room for the 2 px apron.
        ASSERT_GE(x, 2);
        ASSERT_GE(y, 2);
        ASSERT_LE(x + e.w + 2, page.width);
        ASSERT_LE(y + e.h + 2, page.height);
        ExpectColour(page, x + e.w / 2, y + e.h / 2, e.fill, "middle");
        ExpectColour(page, x, y, e.fill, "top-left corner");
        ExpectColour(page, x + e.w - 1, y + e.h - 1, e.fill, "bottom-right corner");
        // The apron repeats the edge pixels, so filtering at the edge never picks up a neighbour.
        ExpectColour(page, x - 2, y + e.h / 2, e.fill, "left apron");
        ExpectColour(page, x + e.w + 1, y - 2, e.fill, "top-right apron corner");
        // Two padded rectangles are apart when one ends before the other begins on at least one
        // axis. With red_box at x 2, its apron ends at 2 + 60 + 2 = 64, so a neighbour to its
        // right must start at 66 or later to keep its own 2 px.
        for (const auto& o : regions)
            EXPECT_TRUE(x + e.w + 2 <= o[0] - 2 || o[0] + o[2] + 2 <= x - 2 || y + e.h + 2 <= o[1] - 2 ||
                        o[1] + o[3] + 2 <= y - 2)
                << "aprons overlap";
        regions.push_back({x, y, e.w, e.h});
    }
}

TEST_F(ArtCookTest, EachPageHasAnUploadReadyCopyOfItsPixelsPremultiplied) {
    AddFixtures();
    ToolResult r = Cook();
    ASSERT_EQ(r.exitCode, 0) << r.output;
    Image page = Image::LoadPng(Out() / "atlas_0.png");
    const std::string ready = CookFiles::Read(Out() / "atlas_0.rgba");
    // The file is a 16-byte header followed by four bytes for each pixel of the page. The header
    // has the tag at 0, the width at 4 and the height at 8; bytes 12 to 15 are not checked here.
    ASSERT_EQ(ready.size(), 16 + page.rgba.size());
    EXPECT_EQ(ready.substr(0, 4), "PMA8");
    // Reads a little-endian 32-bit value. The cast to uint8_t comes first because char may be
    // signed: a byte of 0x9C would otherwise widen to 0xFFFFFF9C and spoil the higher bytes.
    auto word = [&](size_t at) {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<uint32_t>(static_cast<uint8_t>(ready[at + i])) << (8 * i);
        return v;
    };
    EXPECT_EQ(word(4), static_cast<uint32_t>(page.width));
    EXPECT_EQ(word(8), static_cast<uint32_t>(page.height));
    size_t wrong = 0;
    for (size_t i = 0; i < page.rgba.size(); i += 4) {
        const unsigned a = page.rgba[i + 3];
        for (size_t c = 0; c < 4; ++c) {
            // Adding 127 before dividing by 255 rounds to nearest. A channel of 200 at alpha 128
            // gives (25600 + 127) / 255 = 100; at alpha 255 the channel comes back unchanged, and
            // at alpha 0 it is 0.
            const unsigned want = c == 3 ? a : (page.rgba[i + c] * a + 127) / 255;
            wrong += static_cast<uint8_t>(ready[16 + i + c]) != want;
        }
    }
    EXPECT_EQ(wrong, 0u);

    // Translucent pixels are premultiplied, rounded; opaque ones stay as they are.
    Image edge(2, 1);
    const std::uint8_t straight[] = {200, 100, 50, 128, 10, 20, 30, 255};
    std::copy(std::begin(straight), std::end(straight), edge.rgba.begin());
    edge.SaveUploadReady(m_temp.Path() / "edge.rgba");
    const std::string bytes = CookFiles::Read(m_temp.Path() / "edge.rgba");
    ASSERT_EQ(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(16), std::string("\x64\x32\x19\x80\x0A\x14\x1E\xFF", 8));
}

TEST_F(ArtCookTest, RecookRasterisesOnlyChangedPictures) {
    AddFixtures();
    ToolResult first = Cook();
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("3 sprites, 3 rasterised"), std::string::npos) << first.output;

    ToolResult again = Cook();
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_NE(again.output.find("3 sprites, 0 rasterised"), std::string::npos) << again.output;

    fs::path red = Content() / "art/fixture/red_box.svg";
    std::string text = CookFiles::Read(red);
    // Both colours are seven characters, so the rest of the SVG stays as it was. If the fixture no
    // longer held this colour, find would return npos and replace would throw std::out_of_range,
    // so the test can't go on with an unchanged file.
    text.replace(text.find("#F0364A"), 7, "#9B5CFF");
    CookFiles::WriteAtomic(red, text);
    ToolResult changed = Cook();
    ASSERT_EQ(changed.exitCode, 0) << changed.output;
    EXPECT_NE(changed.output.find("3 sprites, 1 rasterised"), std::string::npos) << changed.output;
    json index = Index();
    const json& s = index["sprites"]["art/fixture/red_box"];
    Image page = Image::LoadPng(Out() / "atlas_0.png");
    ExpectColour(page, s["x"].get<int>() + 30, s["y"].get<int>() + 20, {0x9B, 0x5C, 0xFF},
                 "recoloured middle");

    // A new build scale is a new picture, not a cached one.
    ToolResult rescaled = Cook({"--scale", "0.25"});
    ASSERT_EQ(rescaled.exitCode, 0) << rescaled.output;
    EXPECT_NE(rescaled.output.find("3 sprites, 3 rasterised"), std::string::npos) << rescaled.output;
    EXPECT_EQ(Index()["sprites"]["art/fixture/red_box"]["w"], 30);
}

TEST_F(ArtCookTest, BadPicturesFailNamingTheFileAndLeaveTheLastCookInPlace) {
    struct Case {
        const char* file;
        const char* message;
    };
    const Case cases[] = {
        {"broken.svg", "Failed to rasterise '"},  // rejected by the rasteriser
        {"bad_pivot.svg", "Failed to cook '"},    // a data- attribute that doesn't parse
        {"bad_trim.svg", "Failed to cook '"},
    };
    AddFixtures();
    ASSERT_EQ(Cook().exitCode, 0);
    std::string goodIndex = CookFiles::Read(Out() / "index.json");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        fs::path bad = AddBad(c.file);
        ToolResult r = Cook();
        EXPECT_NE(r.exitCode, 0);
        EXPECT_NE(r.output.find(c.message + bad.string() + "'"), std::string::npos) << r.output;
        EXPECT_EQ(CookFiles::Read(Out() / "index.json"), goodIndex);
        // Without this the next case's cook would still contain the earlier bad picture, and the
        // failure could come from the wrong file.
        fs::remove(bad);
    }
    // The comma operator runs AddBad first and drops its result, so the file is in place before
    // Cook's result initialises the variable.
    ToolResult pivot = (AddBad("bad_pivot.svg"), Cook());
    EXPECT_NE(pivot.output.find("data-pivot \"middle\""), std::string::npos) << pivot.output;
    fs::remove(Content() / "art/fixture/bad_pivot.svg");
    ToolResult trim = (AddBad("bad_trim.svg"), Cook());
    EXPECT_NE(trim.output.find("data-trim \"no\" must be \"true\" or \"false\""), std::string::npos)
        << trim.output;
}

TEST_F(ArtCookTest, TransparentMarginsAreCutOffButOneClearTexel) {
    struct Case {
        const char* name;
        const char* attributes;
        const char* body;
        // Found by halving the authored ink and adding one clear texel on each side that has a
        // margin. The margin case has ink at 10,8 sized 20x12, which cooks to 5,4 sized 10x6, so
        // the region is 4,3 sized 12x8. In touching_sides the ink spans the full width, so only
        // the top and bottom gain a texel: 0,4 sized 20x12. A picture with no ink keeps a single
        // texel.
        std::array<int, 4> region;  // x, y, w, h inside the 20x20 cooked picture
        bool trimmed;
    };
    // 40x40 authored, cooked at 20x20; the ink's edges fall on whole cooked pixels.
    const Case cases[] = {
        {"margin", "", R"(<rect x="10" y="8" width="20" height="12" fill="#123456"/>)", {4, 3, 12, 8}, true},
        {"touching_sides",
         "",
         R"(<rect y="10" width="40" height="20" fill="#123456"/>)",
         {0, 4, 20, 12},
         true},
        {"full", "", R"(<rect width="40" height="40" fill="#123456"/>)", {0, 0, 20, 20}, false},
        {"no_ink",
         "",
         R"(<rect width="40" height="40" fill="#123456" fill-opacity="0"/>)",
         {0, 0, 1, 1},
         true},
        {"sliced",
         R"(data-border="4 4 4 4")",
         R"(<rect x="10" y="8" width="20" height="12" fill="#123456"/>)",
         {0, 0, 20, 20},
         false},
        {"kept",
         R"(data-trim="false")",
         R"(<rect x="10" y="8" width="20" height="12" fill="#123456"/>)",
         {0, 0, 20, 20},
         false},
    };
    fs::create_directories(Content() / "art/trim");
    for (const Case& c : cases)
        CookFiles::WriteAtomic(
            Content() / "art/trim" / (std::string(c.name) + ".svg"),
            fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40" {}>{}</svg>)",
                        c.attributes, c.body));
    ToolResult r = Cook();
    ASSERT_EQ(r.exitCode, 0) << r.output;
    json index = Index();
    Image page = Image::LoadPng(Out() / "atlas_0.png");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const json& s = index["sprites"][std::string("art/trim/") + c.name];
        const auto [rx, ry, rw, rh] = c.region;
        EXPECT_EQ(s["w"], rw);
        EXPECT_EQ(s["h"], rh);
        EXPECT_EQ(s["width"], 40) << "the authored size stays";
        // Absent means untrimmed, so untrimmed pictures' entries stay as they were.
        ASSERT_EQ(s.contains("trim"), c.trimmed);
        if (c.trimmed) {
            // The trim entry gives the region's offset within the whole cooked picture, then that
            // picture's size, 40x40 at scale 0.5.
            EXPECT_EQ(s["trim"], json::array({rx, ry, 20, 20}));
        }
        // Sampling needs a trimmed region with ink in it; the no_ink case is one clear texel and
        // has none.
        if (!c.trimmed || rw == 1) continue;
        // The region's outer texels are the clear margin, its inner ones the ink; the apron repeats
        // the edge, so filtering past the region reads clear texels too.
        const int x = s["x"], y = s["y"];
        // touching_sides starts at rx 0, where the left edge and its apron are ink; the margin
        // case has a clear column there.
        const bool clearLeft = rx > 0;
        EXPECT_EQ(page.At(x, y + rh / 2)[3], clearLeft ? 0 : 255);
        EXPECT_EQ(page.At(x - 2, y + rh / 2)[3], clearLeft ? 0 : 255);
        EXPECT_EQ(page.At(x + rw / 2, y)[3], 0);
        EXPECT_EQ(page.At(x + rw / 2, y + rh + 1)[3], 0);
        ExpectColour(page, x + rw / 2, y + 1, {0x12, 0x34, 0x56}, "first row of ink");
        ExpectColour(page, x + rw / 2, y + rh - 2, {0x12, 0x34, 0x56}, "last row of ink");
    }
}

TEST_F(ArtCookTest, PicturesSpillOntoFurtherPagesAndOversizedOnesAreRefused) {
    fs::create_directories(Content() / "art/fixture");
    for (const char* name : {"red_box.svg", "blue_square.svg"})
        fs::copy_file(kFixtures / "art/fixture" / name, Content() / "art/fixture" / name);

    // 64x44 and 36x36 with their aprons cannot share a 72x72 page.
    ToolResult two = Cook({"--atlas-size", "72"});
    ASSERT_EQ(two.exitCode, 0) << two.output;
    json index = Index();
    // Side by side the two need 64 + 36 = 100 px and stacked 44 + 36 = 80, both more than 72.
    ASSERT_EQ(index["atlases"].size(), 2u);
    for (const Expected& e : {kExpected[0], kExpected[1]}) {
        const json& s = index["sprites"][e.id];
        Image page = Image::LoadPng(Out() / index["atlases"][s["atlas"].get<int>()].get<std::string>());
        ExpectColour(page, s["x"].get<int>() + e.w / 2, s["y"].get<int>() + e.h / 2, e.fill, e.id);
    }

    // At 48 red_box is too wide even without its apron, while blue_square needs only 36x36, so the
    // message must name red_box.
    ToolResult tooBig = Cook({"--atlas-size", "48"});
    EXPECT_NE(tooBig.exitCode, 0);
    EXPECT_NE(tooBig.output.find("Failed to cook '" + (Content() / "art/fixture/red_box.svg").string() +
                                 "': at scale 0.5 it is 60x40 px, larger than a 48x48 atlas"),
              std::string::npos)
        << tooBig.output;
}

TEST_F(ArtCookTest, OnlyPicturesWithoutASingleSeeThroughPixelAreMarkedOpaque) {
    struct Case {
        const char* name;
        const char* body;
        // Each false case breaks the rule differently: a circle leaves the corners clear, 38 units
        // cook to 19 of the 20 columns, and an opacity of 0.99 gives an alpha near 252, which
        // still has to be blended.
        bool opaque;
    };
    // 40x40 authored, cooked at 20x20.
    const Case cases[] = {
        {"full", R"(<rect width="40" height="40" fill="#123456"/>)", true},
        {"round", R"(<circle cx="20" cy="20" r="20" fill="#123456"/>)", false},
        {"one_column_short", R"(<rect width="38" height="40" fill="#123456"/>)", false},
        {"translucent", R"(<rect width="40" height="40" fill="#123456" fill-opacity="0.99"/>)", false},
    };
    fs::create_directories(Content() / "art/opacity");
    for (const Case& c : cases)
        CookFiles::WriteAtomic(
            Content() / "art/opacity" / (std::string(c.name) + ".svg"),
            std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">)") + c.body +
                "</svg>");
    ToolResult r = Cook();
    ASSERT_EQ(r.exitCode, 0) << r.output;
    json index = Index();
    for (const Case& c : cases) {
        const json& s = index["sprites"][std::string("art/opacity/") + c.name];
        // Written only when true, so the index stays as it was for everything else.
        EXPECT_EQ(s.value("opaque", false), c.opaque) << c.name;
        EXPECT_EQ(s.contains("opaque"), c.opaque) << c.name;
    }
}

TEST_F(ArtCookTest, PageGroupsPutWhatIsDrawnTogetherOnPagesOfItsOwn) {
    AddFixtures();
    // The first group that matches takes a picture; the unlisted share the last pages.
    CookFiles::WriteAtomic(Content() / "art/pages.json", R"({"pages": [
        {"name": "strip", "art": ["art/other/green_strip"]},
        {"name": "boxes", "art": ["art/*_box", "art/fixture/*"]}
    ]})");
    ToolResult r = Cook();
    ASSERT_EQ(r.exitCode, 0) << r.output;
    json index = Index();
    // Both groups get a page of their own in the order listed, and between them they claim all
    // three pictures, so no page is left for unlisted ones.
    ASSERT_EQ(index["atlases"].size(), 2u);
    EXPECT_EQ(index["sprites"]["art/other/green_strip"]["atlas"], 0);
    EXPECT_EQ(index["sprites"]["art/fixture/red_box"]["atlas"], 1);
    EXPECT_EQ(index["sprites"]["art/fixture/blue_square"]["atlas"], 1);
    Image strip = Image::LoadPng(Out() / "atlas_0.png");
    // The strip's 150 px and 2 px of apron on either side take 154; 156 is the next multiple of 4.
    EXPECT_EQ(strip.width, 156) << "cut to the one picture with its apron";
    for (const Expected& e : kExpected) {
        const json& s = index["sprites"][e.id];
        Image page = Image::LoadPng(Out() / index["atlases"][s["atlas"].get<int>()].get<std::string>());
        ExpectColour(page, s["x"].get<int>() + e.w / 2, s["y"].get<int>() + e.h / 2, e.fill, e.id);
    }

    // A tall picture and a wide one: the smallest square puts them side by side (328x244 once
    // cut); a group's page takes the shape of least area, the bar under the picture.
    for (auto [name, w, h] : {std::tuple{"tall", 200, 480}, std::tuple{"bar", 440, 20}})
        CookFiles::WriteAtomic(
            Content() / "art/splash" / (std::string(name) + ".svg"),
            fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{}" height="{}">)"
                        R"(<rect width="{}" height="{}" fill="#123456"/></svg>)",
                        w, h, w, h));
    CookFiles::WriteAtomic(Content() / "art/pages.json",
                           R"({"pages": [{"name": "splash", "art": ["art/splash/*"]}]})");
    ASSERT_EQ(Cook().exitCode, 0);
    index = Index();
    ASSERT_EQ(index["sprites"]["art/splash/tall"]["atlas"], 0);
    ASSERT_EQ(index["sprites"]["art/splash/bar"]["atlas"], 0);
    Image splash = Image::LoadPng(Out() / "atlas_0.png");
    // At scale 0.5 and with aprons, tall takes 104x244 and bar takes 224x14. Side by side they
    // need 328x244, or 80032 px; stacked they need 224x258, or 57792. The page must beat the first
    // and cannot be smaller than the second.
    EXPECT_LT(splash.width * splash.height, 328 * 244) << splash.width << "x" << splash.height;
    EXPECT_GE(splash.width * splash.height, 224 * 258);

    struct Bad {
        const char* text;
        const char* message;
    };
    // The messages point at the faulty entry by its place in the JSON, such as pages[0].art[0].
    // The last case is valid JSON whose pattern matches no picture, which counts as an error and
    // not as an empty group.
    const Bad bad[] = {
        {"{\"pages\": [", "it is not valid JSON"},
        {R"({"page": []})", "it needs \"pages\""},
        {R"({"pages": [{"name": "a", "art": ["art/fixture/*"], "size": 2}]})",
         "pages[0].size is not a known field"},
        {R"({"pages": [{"name": "a", "art": ["art/fixture/red_bx"]}]})",
         "pages[0].art[0] \"art/fixture/red_bx\" names no picture"},
    };
    const std::string goodIndex = CookFiles::Read(Out() / "index.json");
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.text);
        CookFiles::WriteAtomic(Content() / "art/pages.json", b.text);
        ToolResult failed = Cook();
        EXPECT_NE(failed.exitCode, 0);
        EXPECT_NE(failed.output.find("Failed to read '" + (Content() / "art/pages.json").string() +
                                     "': " + b.message),
                  std::string::npos)
            << failed.output;
        EXPECT_EQ(CookFiles::Read(Out() / "index.json"), goodIndex);
    }
}

// Not even the art folder exists here, and that still counts as success with a complete index.
// Comparing parsed JSON leaves key order and spacing out of the check.
TEST_F(ArtCookTest, NoArtGivesAnEmptyIndex) {
    fs::create_directories(Content());
    ToolResult r = Cook();
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(Index(), json::parse(R"({"scale":0.5,"atlases":[],"sprites":{}})"));
}
