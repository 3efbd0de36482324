// Layout records, the theme lookups, the level painter and the authored layouts themselves.
#include <gtest/gtest.h>

#include <filesystem>

#include "candy/GridBoard.h"
#include "tests/candy/CandyBoardFixture.h"

using Dazzlet::DotsTheme;
using Match3Editor::M3LevelData;

// Checks the data behind the board: editor cell colours, theme lookups by kind, the painter's
// round trip through a level record, and the layouts on disk. They share the DotType numbering, in
// which 1 to 9 are pieces and 1 to 6 of these count as candies. Painter and record also share one
// cell order, y * ROW + x, so a change to it on one side alone would move pieces.
TEST(LevelDataTest, EditorCellColourFollowsItsKind) {
    struct Case {
        DotType kind;
        Color color;
    };
    auto bytes = [](int r, int g, int b) { return Color(r / 255.0f, g / 255.0f, b / 255.0f, 1); };
    for (Case c : {Case{DotType::EMPTY, {0.75f, 0.75f, 0.75f, 1}}, Case{DotType::BLUE, {0, 0, 1, 1}},
                   Case{DotType::ORANGE, bytes(255, 143, 12)}, Case{DotType::PURPLE, bytes(204, 88, 252)},
                   Case{DotType::BREAKABLE, bytes(183, 116, 77)}, Case{DotType::PIGGY, bytes(255, 217, 217)},
                   Case{DotType::STONE, {0, 0, 0, 1}}}) {
        Match3Editor::Cell cell;
        cell.Init(vec3(1, 2, 3), 0.5f, c.kind);
        EXPECT_EQ(cell.color, c.color) << ToString(c.kind);
        EXPECT_EQ(cell.position, vec3(1, 2, 3));
    }
    // A kind without a colour of its own must leave the cell's colour as it was.
    Match3Editor::Cell odd;
    odd.color = Color(0.1f, 0.2f, 0.3f, 1);
    odd.myType = static_cast<DotType>(42);
    odd.ApplyColor();
    EXPECT_EQ(odd.color, Color(0.1f, 0.2f, 0.3f, 1));
}

TEST(LevelDataTest, ThemeGivesNothingForTheEmptyKind) {
    CandyBoardFixture f;
    auto theme = f.manager->selectedTheme;
    for (int k = 1; k <= 9; ++k) {
        auto kind = static_cast<DotType>(k);
        ASSERT_NE(theme->FromDotType(kind), nullptr) << ToString(kind);
        EXPECT_NE(theme->GetSpriteForType(kind), nullptr) << ToString(kind);
    }
    EXPECT_EQ(theme->FromDotType(DotType::BLUE), theme->BLUE_CANDY);
    EXPECT_EQ(theme->FromDotType(DotType::ORANGE), theme->ORANGE_CANDY);
    // These values lie just outside 1 to 9 at either end. Both lookups answer null, so callers
    // have to be ready for it.
    for (auto kind : {DotType::EMPTY, static_cast<DotType>(10)}) {
        EXPECT_EQ(theme->FromDotType(kind), nullptr);
        EXPECT_EQ(theme->GetSpriteForType(kind), nullptr);
    }
    ASSERT_NE(DotsTheme::defaultTheme, nullptr);
    // The default theme exists but has no blue sprite, so a valid kind can give null too.
    EXPECT_EQ(DotsTheme::defaultTheme->GetSpriteForType(DotType::BLUE), nullptr);
}

TEST(LevelDataTest, PainterListsCellsInLayoutOrderAndLoadsThemBack) {
    TestWorld w;
    auto* board = GameObject::New("Painter")->AddComponent<Match3Editor::GridBoard>();
    board->transform()->SetPosition(vec3(1, 1, 0));
    // ROW counts cells along x here and COL along y, so allCells is indexed [x][y] and has three
    // outer entries.
    board->ROW = 3;
    board->COL = 2;
    board->levelName = "old";
    board->Init();
    EXPECT_TRUE(board->levelName.empty());
    ASSERT_EQ(board->allCells.size(), 3u);
    EXPECT_EQ(board->allCells[2][1].position, vec3(1 + 0.5f * 2 - 0.75f, 1 + 0.25f + 0.5f - 0.5f, 0));
    EXPECT_EQ(board->allCells[0][0].myType, DotType::EMPTY);
    board->allCells[1][1].myType = DotType::PIGGY;  // x 1, y 1: index 1 * 3 + 1

    auto level = std::make_shared<M3LevelData>();
    level->SetData(board->GenerateTypes(), board->ROW, board->COL);
    ASSERT_EQ(level->types.size(), 6u);
    // Multiplying by COL instead of ROW would put the piggy at 1 * 2 + 1 = 3.
    EXPECT_EQ(level->types[4].myType, DotType::PIGGY);

    // The board is set up again before loading, so that the piggy comes from the record and not
    // from the earlier painting.
    board->Init();
    board->LoadLevel(level);
    EXPECT_EQ(board->allCells[1][1].myType, DotType::PIGGY);
    // Loading null changes nothing: the painted cells stay.
    board->LoadLevel(nullptr);
    EXPECT_EQ(board->allCells[1][1].myType, DotType::PIGGY);
}

TEST(LevelDataTest, EveryAuthoredLayoutFillsItsBoardWithMostlyCandies) {
    CandyBoardFixture f;
    namespace fs = std::filesystem;
    int layouts = 0;
    // Walks the source folder, so a new level file is checked without being listed here.
    for (const auto& entry : fs::directory_iterator(fs::path(MAKEOVER_SOURCE_DIR) / "content/levels/candy")) {
        const std::string stem = entry.path().stem().string();
        if (stem.rfind("level_", 0) != 0) continue;
        ++layouts;
        auto level = f.Load<M3LevelData>("levels/candy/" + stem);
        ASSERT_NE(level, nullptr) << stem;
        EXPECT_GE(level->ROW, 7) << stem;
        EXPECT_LE(level->ROW, 8) << stem;
        EXPECT_GE(level->COL, 7) << stem;
        EXPECT_LE(level->COL, 9) << stem;
        ASSERT_EQ(level->types.size(), static_cast<size_t>(level->ROW * level->COL)) << stem;
        // Integer form of "at least two thirds": a 7 by 8 board has 56 cells and needs 38 candies,
        // since 38 * 3 = 114 reaches 112 and 37 * 3 = 111 does not. EMPTY entries do not count.
        int candies = 0;
        for (const auto& cell : level->types) {
            int k = static_cast<int>(cell.myType);
            if (k >= 1 && k <= 6) ++candies;
        }
        // Mostly candies: a board has to leave chains to drag.
        EXPECT_GE(candies * 3, static_cast<int>(level->types.size()) * 2) << stem;
    }
    // Without this minimum, a folder with no layouts would pass.
    EXPECT_GE(layouts, 6);
}
