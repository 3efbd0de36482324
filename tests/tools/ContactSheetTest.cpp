/*
 * Cooks the fixture art, runs the contact sheet tool on the result and inspects the sheets it
 * draws. The cook must come first, since the second tool is pointed at the cooked folder. A sheet
 * is named after the folder below art, so other.png and fixture.png are expected and art.png is
 * not.
 */
#include <gtest/gtest.h>

#include "tests/tools/ToolRun.h"
#include "tools/cookkit/Image.h"

namespace fs = std::filesystem;

TEST(ContactSheetTest, DrawsOneSheetPerArtGroupWithEachPivotMarked) {
    TempFolder temp;
    fs::create_directories(temp.Path() / "content");
    fs::copy(fs::path(TOOLS_FIXTURES) / "art", temp.Path() / "content/art", fs::copy_options::recursive);
    ToolResult cook = RunTool({ARTCOOK_EXE, "--content", (temp.Path() / "content").string(), "--out",
                               (temp.Path() / "cooked/art").string(), "--cache",
                               (temp.Path() / "cache").string(), "--rsvg", RSVG_CONVERT_EXE});
    ASSERT_EQ(cook.exitCode, 0) << cook.output;
    ToolResult sheets = RunTool({CONTACTSHEET_EXE, "--cooked", (temp.Path() / "cooked").string(), "--font",
                                 "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf"});
    ASSERT_EQ(sheets.exitCode, 0) << sheets.output;

    // One sprite in "other": the green strip, 150x20, pivot at the middle of its top edge.
    Image other = Image::LoadPng(temp.Path() / "cooked/contact/other.png");
    EXPECT_GE(other.width, 150);
    EXPECT_GE(other.height, 20);
    int crossPixels = 0, greenPixels = 0;
    for (int y = 0; y < other.height; ++y)
        for (int x = 0; x < other.width; ++x) {
            const std::uint8_t* p = other.At(x, y);
            // A true comparison adds 1. Only exact matches count, so pixels blended with another
            // colour are left out.
            crossPixels += p[0] == 0xE0 && p[1] == 0x10 && p[2] == 0x60;
            greenPixels += p[0] == 0x36 && p[1] == 0xC5 && p[2] == 0x5A;
        }
    EXPECT_GT(crossPixels, 10);
    // The strip has 3000 pixels; asking for half leaves room for what is drawn over it.
    EXPECT_GT(greenPixels, 150 * 20 / 2);
    EXPECT_TRUE(fs::exists(temp.Path() / "cooked/contact/fixture.png"));
    EXPECT_FALSE(fs::exists(temp.Path() / "cooked/contact/art.png"));
}
