// Authored numbers nothing can use (a board of 1000 cells or none, a negative price, a goal of no
// candies) are put to the nearest usable value when the file is read, with a line naming file and field.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "candy/M3LevelData.h"
#include "core/ItemData.h"
#include "core/ItemTypeData.h"
#include "merge/MergeLevelData.h"
#include "platform/content/AssetDatabase.h"
#include "platform/core/Log.h"
#include "tests/support/TestWorld.h"

namespace fs = std::filesystem;

// Six small JSON files go into a temporary directory and are loaded through the asset database;
// the clamped fields are checked first, then the complete list of log lines. Each bad value must
// still give a usable object, not a failed load.
TEST(ContentLimitsTest, UnusableNumbersAreClampedAndNamedWithTheirFileAndField) {
    // The process id keeps test processes that run side by side out of each other's directory.
    const fs::path content = fs::temp_directory_path() / ("content-limits-" + std::to_string(getpid()));
    auto write = [&](const std::string& id, const std::string& json) {
        // Ids contain slashes, and an ofstream does not create directories, so the parent has to
        // exist first. The temporary stream on the next line closes at the end of its statement,
        // which puts the text on disk before any load.
        fs::create_directories((content / id).parent_path());
        std::ofstream(content / (id + ".json")) << json;
    };
    write("levels/candy/huge",
          R"({"type": "Match3Editor::M3LevelData", "ROW": 1000, "COL": 0, "types": []})");
    write("levels/merge/none",
          R"({"type": "MergeEditor::MergeLevelData", "ROW": 0, "COL": -3, "types": []})");
    write("data/items/gift", R"({"type": "ItemData", "ItemType": "HAIR", "ItemIndex": 1, "Price": -40})");
    // The same field name has two lower limits: an item's Price may be 0, but a type's Price
    // counts candies to collect and starts at 1. So 0 is raised here, while -40 in the gift
    // becomes 0.
    write("data/types/free", R"({"type": "ItemTypeData", "ItemType": "HAIR", "Price": 0})");
    write("data/types/owing", R"({"type": "ItemTypeData", "ItemType": "HAIR", "Price": -5})");
    write("data/types/fine", R"({"type": "ItemTypeData", "ItemType": "HAIR", "Price": 12})");

    TestWorld w;
    AssetDatabase& db = AssetDatabase::Of(w.world());
    db.SetRoots(content, content);
    Log::SetCapture(true);
    // Cleared right before the loads, so the captured list holds nothing from building the world.
    // The order of the loads below is the order of the expected lines.
    Log::ClearCaptured();
    auto candy = db.Load<Match3Editor::M3LevelData>("levels/candy/huge");
    auto merge = db.Load<MergeEditor::MergeLevelData>("levels/merge/none");
    auto gift = db.Load<ItemData>("data/items/gift");
    auto free = db.Load<ItemTypeData>("data/types/free");
    auto owing = db.Load<ItemTypeData>("data/types/owing");
    auto fine = db.Load<ItemTypeData>("data/types/fine");
    // The checks below dereference all six pointers, so a failed load has to end the test here.
    ASSERT_TRUE(candy && merge && gift && free && owing && fine);
    EXPECT_EQ(candy->ROW, Match3Editor::M3LevelData::kMaxCells);
    EXPECT_EQ(candy->COL, 1);
    EXPECT_EQ(merge->ROW, 1);
    EXPECT_EQ(merge->COL, 1);
    EXPECT_EQ(gift->Price, 0);
    EXPECT_EQ(free->Price, 1);
    EXPECT_EQ(owing->Price, 1);
    // 12 is in range: it stays as written and adds no line to the log.
    EXPECT_EQ(fine->Price, 12);

    std::vector<std::string> lines;
    for (const auto& line : Log::Captured()) lines.push_back(line.text);
    auto file = [&](const std::string& id) { return (content / (id + ".json")).string(); };
    // Comparing the whole vector also catches extra, missing or reordered lines: two for each
    // board, ROW before COL, then one for each of the three bad prices.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Failed to read data '" + file("levels/candy/huge") +
                             "': field 'ROW' is 1000; a board has 1 to 16 cells each way, so 16 is used.",
                         "Failed to read data '" + file("levels/candy/huge") +
                             "': field 'COL' is 0; a board has 1 to 16 cells each way, so 1 is used.",
                         "Failed to read data '" + file("levels/merge/none") +
                             "': field 'ROW' is 0; a board has 1 to 16 cells each way, so 1 is used.",
                         "Failed to read data '" + file("levels/merge/none") +
                             "': field 'COL' is -3; a board has 1 to 16 cells each way, so 1 is used.",
                         "Failed to read data '" + file("data/items/gift") +
                             "': field 'Price' is -40; a price is 0 or more, so 0 is used.",
                         "Failed to read data '" + file("data/types/free") +
                             "': field 'Price' is 0; a puzzle asks for 1 candy or more, so 1 is used.",
                         "Failed to read data '" + file("data/types/owing") +
                             "': field 'Price' is -5; a puzzle asks for 1 candy or more, so 1 is used.",
                     }));
    // Capture is a static switch that outlives this test, so it is turned off again.
    Log::SetCapture(false);
    fs::remove_all(content);
}
