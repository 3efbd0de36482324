/*
 * Runs the glyph checker as a separate process, first on two small tables, one of which needs a
 * character the font lacks, then on the game's own tables. It judges by exit code, printed output
 * and stamp file. The font must be installed at the fixed system path.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "tests/tools/ToolRun.h"

namespace fs = std::filesystem;

namespace {
const std::string kRegular = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf";
}

// A character the font lacks fails the check, naming the table, the text and the character, each
// once; the game's own tables pass.
TEST(GlyphCheckTest, MissingCharacterNamesTheTableTheTextAndTheCharacter) {
    TempFolder temp;
    // The accented letters here are ones the font has, so any mention of en.json in the output is
    // a false alarm.
    std::ofstream(temp.Path() / "en.json") << R"({"name": "English", "texts": {"ok": "Déjà vu, ÅØÑ ß «»"}})";
    std::ofstream(temp.Path() / "ja.json")
        << R"({"name": "Japanese", "texts": {"menu.title": {"one": "猫", "other": "猫猫"}, "ok": "fine"}})";
    ToolResult bad = RunTool({GLYPHCHECK_EXE, "--texts", temp.Path().string(), "--font", kRegular});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.output.find("Failed to cook texts 'ja.json': text 'menu.title' needs '猫' (U+732B), which "
                              "Comfortaa-Regular.ttf lacks."),
              std::string::npos)
        << bad.output;
    EXPECT_EQ(bad.output.find("en.json"), std::string::npos) << bad.output;
    // The character occurs three times in the two forms of one text, yet a single line may be
    // printed.
    EXPECT_EQ(std::count(bad.output.begin(), bad.output.end(), '\n'), 1) << bad.output;

    const fs::path stamp = temp.Path() / "checked";
    ToolResult good =
        RunTool({GLYPHCHECK_EXE, "--texts", (fs::path(MAKEOVER_SOURCE_DIR) / "content/texts").string(),
                 "--font", kRegular, "--stamp", stamp.string()});
    EXPECT_EQ(good.exitCode, 0) << good.output;
    EXPECT_TRUE(fs::exists(stamp));
}
