// The checker over the shipped content, and the same content with one file broken: the finding
// names the file, the place and the rule.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/contentcheck/Layouts.h"
#include "tools/contentcheck/ContentChecker.h"

namespace fs = std::filesystem;
using namespace ContentCheck;

namespace {
// The whole checker runs here on the shipped content, which must give no findings, and then once
// per table case with the text of a single asset replaced through the options' overrides. Shipped
// builds the options both tests start from, pairing the source tree's content with the build
// tree's cooked folder. Texts turns the findings into strings, so they can be compared and printed
// when a test fails.
Options Shipped(int runs) {
    Options options;
    options.content = fs::path(MAKEOVER_SOURCE_DIR) / "content";
    options.cooked = fs::path(MAKEOVER_BINARY_DIR) / "cooked";
    options.runs = runs;
    return options;
}

std::vector<std::string> Texts(const Result& result) {
    std::vector<std::string> out;
    for (const Finding& f : result.findings) out.push_back(f.Text());
    return out;
}
}  // namespace

TEST(ContentCheckTest, ShippedContentPassesAndTheReportRatesEveryDay) {
    const Result result = Check(Shipped(2));
    // Comparing with an empty list, not just asking for its size, makes a failure print every
    // finding.
    EXPECT_EQ(Texts(result), std::vector<std::string>{});
    EXPECT_NE(result.report.find("| 8 | levels/candy/level_08 |"), std::string::npos) << result.report;
    EXPECT_NE(result.report.find("## Merge goals"), std::string::npos);
    EXPECT_NE(result.report.find("## Coins"), std::string::npos);
}

TEST(ContentCheckTest, ABrokenFileIsRefusedWithItsFileAndReason) {
    // No two neighbouring candies match, diagonals included: nothing can be dragged.
    std::vector<std::string> stuck;
    for (int y = 0; y < 7; ++y) {
        std::string row;
        // The index repeats a 2 x 2 tile, so even rows read BGBGBGB and odd rows OKOKOKO. Equal
        // candies are therefore two cells apart, never touching.
        for (int x = 0; x < 7; ++x) row += "BGOK"[(x % 2) + 2 * (y % 2)];
        stuck.push_back(row);
    }
    struct Case {
        const char* what;
        std::string id, text;
        std::string file, reason;  // of the finding expected
    };
    // The shipped day-1 board held to a target it is far from.
    std::ifstream in(fs::path(MAKEOVER_SOURCE_DIR) / "content/levels/candy/level_01.json");
    std::string dayOne((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t target = dayOne.find("\"Target\": ");
    ASSERT_NE(target, std::string::npos);
    // The cut runs from the key up to the comma after its value, which stays in place to keep the
    // JSON well formed. This needs Target to be followed by another field.
    dayOne.replace(target, dayOne.find(',', target) - target, "\"Target\": 40");
    // The finding need not name the replaced file: the goal case changes data/types/face_clear,
    // but the finding is expected on the level that cannot reach the goal.
    const Case cases[] = {
        {"three crates in a row", "levels/candy/level_01",
         LayoutJson(
             DrawnLayout({"R$BGOKP", "BGOKPRR", "GGXXXPB", "OKPRB$G", "K$RBGOK", "PRBGOKP", "BGOKPRB"})),
         "content/levels/candy/level_01.json",
         ": column 3, row 5 (from the bottom): 3 crates or stones side by side"},
        {"a layout the solver cannot win", "levels/candy/level_01", LayoutJson(DrawnLayout(stuck)),
         "content/levels/candy/level_01.json",
         "gets stuck after 0 chains: no two neighbouring candies match"},
        {"a goal out of reach", "data/types/face_clear",
         R"({"type": "ItemTypeData", "ItemName": "Face Clean", "ItemType": "FACE_CLEAR", "DotType": "PINK",
             "Price": 400, "Icon": "art/ui/icon_type_face_clear", "OtherIcon": "art/ui/icon_type_face_clear"})",
         "content/levels/candy/level_01.json", "'Face Clean' (400 PINK) is not won in 30 chains"},
        {"a median off its target", "levels/candy/level_01", dayOne, "content/levels/candy/level_01.json",
         "day 1: the day's median of "},
        {"a reference that does not resolve", "data/days/day_00",
         R"({"type": "LevelData", "LevelItems": [{"ItemTypeData": "data/types/hair", "ItemDatas": ["data/items/hair/hair_0"]},
             {"ItemTypeData": "data/types/missing_type", "ItemDatas": []}]})",
         "content/data/days/day_00.json",
         "'data/days/day_00.json': field 'LevelItems[1].ItemTypeData': cannot load asset "
         "'data/types/missing_type': the file does not exist"},
    };
    for (const Case& c : cases) {
        Options options = Shipped(2);
        options.targetRuns = 2;
        // Overrides are keyed by asset id, without the content/ prefix and .json ending that
        // findings show.
        options.overrides[c.id] = c.text;
        const std::vector<std::string> found = Texts(Check(options));
        ASSERT_FALSE(found.empty()) << c.what;
        bool named = false;
        // One broken file may cause several findings, so a single match is enough. Searching
        // backwards from position 0 matches only at the start of the text.
        for (const std::string& f : found)
            named = named || (f.rfind(c.file + ":", 0) == 0 && f.find(c.reason) != std::string::npos);
        EXPECT_TRUE(named) << c.what << ": " << testing::PrintToString(found);
    }
}
