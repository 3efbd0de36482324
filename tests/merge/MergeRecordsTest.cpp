/*
 * Checks how a GridData record is written as JSON and read back, including text that is partial or
 * of the wrong shape.
 */
#include <gtest/gtest.h>

#include "merge/GridData.h"
#include "platform/core/Log.h"
#include "tests/support/TestWorld.h"

using MergeGame::GridData;

TEST(GridDataTest, SavedTextIsCompactJsonInBoardOrder) {
    // A 2 x 2 board: GLOVES, EMPTY in the bottom row, STONE, CLEANER above.
    GridData grid;
    grid.allItems = {MergeType::GLOVES, MergeType::EMPTY, MergeType::STONE, MergeType::CLEANER};
    grid.level = 2;
    // Kinds are stored as numbers: GLOVES 2, EMPTY 0, STONE 1, CLEANER 3.
    EXPECT_EQ(grid.ToJson(), R"({"allItems":[2,0,1,3],"level":2})");
    EXPECT_EQ(GridData().ToJson(), R"({"allItems":[],"level":0})");

    GridData back;
    ASSERT_TRUE(GridData::FromJson(grid.ToJson(), back, "DZLT_gridData"));
    EXPECT_EQ(back.allItems, grid.allItems);
    EXPECT_EQ(back.level, 2);
}

TEST(GridDataTest, ReadingKeepsDefaultsAndRefusesTheWrongShape) {
    TestWorld w;
    struct Case {
        const char* text;
        bool ok;
        std::vector<MergeType> items;
        int level;
    };
    for (const Case& c :
         {Case{R"({"level":4})", true, {}, 4},
          Case{R"({"allItems":[18,5]})", true, {MergeType::WALLART, MergeType::VACUME}, 0},
          Case{R"({"allItems":[2],"level":1,"extra":true})", true, {MergeType::GLOVES}, 1},
          Case{R"({"allItems":"2,3","level":1})", false, {}, 0},
          Case{R"({"allItems":[300],"level":1})", false, {}, 0}, Case{"not json", false, {}, 0}}) {
        SCOPED_TRACE(c.text);
        GridData out;
        // Starts at 9 so that a 0 afterwards proves the record is reset, even on failure. The
        // refused texts carry level 1, which must not get through either: a record is taken whole
        // or not at all.
        out.level = 9;
        EXPECT_EQ(GridData::FromJson(c.text, out, "DZLT_gridData"), c.ok);
        EXPECT_EQ(out.allItems, c.items);
        EXPECT_EQ(out.level, c.level);
    }
    // The name passed to FromJson appears in the log, which tells which record was refused.
    EXPECT_TRUE(Log::Contains("DZLT_gridData"));
}
