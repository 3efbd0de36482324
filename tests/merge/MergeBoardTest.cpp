/*
 * Checks the merge board from its data to its pieces: a layout or a saved list of kinds goes into
 * InitLevel, which fills two parallel lists, the pieces and the tiles, both indexed by row *
 * columns + column. Most board tests pass a small layout built in code and compare the kinds that
 * come out; others follow the world over time, because pieces fly to their cells and destroyed
 * objects leave the tree only after a step. The last tests cover the theme's pictures and the
 * painter that produces layouts.
 */
#include <gtest/gtest.h>

#include <string>

#include "merge/GridBoard.h"
#include "merge/MergeCell.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/merge/MergeBoardFixture.h"

using MergeGame::GridCoordinates;
using MergeGame::GridData;
using MergeGame::MergeCell;
using MergeGame::MergeItem;

namespace {
// Single letters keep the layouts below readable as rows of a board.
constexpr MergeType E = MergeType::EMPTY, S = MergeType::STONE, G = MergeType::GLOVES, C = MergeType::CLEANER,
                    B = MergeType::BROOM;

void ExpectNear(vec3 a, vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// Counts what hangs under the grid in the object tree, inactive objects included, so it also finds
// pieces that the grid's own lists have dropped. Step the world first after a rebuild, or objects
// waiting to be destroyed may still be counted.
size_t ChildrenWith(MergeGame::MergeGrid* grid, bool pieces) {
    return pieces ? grid->GetComponentsInChildren<MergeItem>(true).size()
                  : grid->GetComponentsInChildren<MergeCell>(true).size();
}
}  // namespace

TEST(MergeGridTest, CellPositionsCentreTheBoard) {
    MergeBoardFixture f;
    const float p = MergeBoardFixture::kPitch;
    // The piece picture is 64 px wide at 100 px a unit, so 0.64; adding the spacing of 0.46 gives
    // the pitch of 1.1.
    EXPECT_FLOAT_EQ(f.grid->dotSize(), 0.64f);
    struct Case {
        uint8_t columns, rows, column, row;
        vec2 expected;
    };
    // A cell stands at (column - (columns - 1) / 2) * pitch, and likewise for rows. Column 0 of 6
    // gives -2.5 * 1.1 = -2.75; on the 4 x 3 board column 1 gives (1 - 1.5) * 1.1 = -0.55 while
    // row 1 is the middle row and gives 0.
    for (const Case& c : {Case{6, 6, 0, 0, {-2.5f * p, -2.5f * p}}, Case{6, 6, 5, 5, {2.5f * p, 2.5f * p}},
                          Case{6, 6, 2, 3, {-0.5f * p, 0.5f * p}}, Case{4, 3, 1, 1, {-0.5f * p, 0}},
                          Case{1, 1, 0, 0, {0, 0}}}) {
        f.grid->columns = c.columns;
        f.grid->rows = c.rows;
        vec2 at = f.grid->GetPositionForCoordinates(GridCoordinates(c.column, c.row));
        EXPECT_NEAR(at.x, c.expected.x, 1e-5f)
            << int(c.columns) << "x" << int(c.rows) << " @" << int(c.column);
        EXPECT_NEAR(at.y, c.expected.y, 1e-5f) << int(c.columns) << "x" << int(c.rows) << " @" << int(c.row);
    }
}

TEST(MergeGridTest, AuthoredLevelFliesFromTheBoxIntoItsCells) {
    MergeBoardFixture f;
    auto level = f.Load<MergeEditor::MergeLevelData>("levels/merge/level_01");
    ASSERT_TRUE(level);
    f.grid->InitLevel(*level);

    ASSERT_EQ(f.grid->columns, 6);
    ASSERT_EQ(f.grid->rows, 6);
    ASSERT_EQ(f.grid->AllMergeItems.size(), 36u);
    ASSERT_EQ(f.grid->cells.size(), 36u);
    // Every piece starts at the box (its world x, y taken as a local position) in the same frame.
    for (const auto& item : f.grid->AllMergeItems)
        ExpectNear(item->transform()->localPosition(), vec3(0, -4.5f, 0));

    // Cells are compared only after 0.6 s, once the flight from the box has ended; before that the
    // pieces are still on their way.
    f.w.Step(0.6f);
    for (size_t k = 0; k < 36; ++k) {
        MergeItem* item = f.grid->AllMergeItems[k].Get();
        MergeCell* cell = f.grid->cells[k].Get();
        SCOPED_TRACE(k);
        // The list runs along each row from the bottom one: k = 8 is column 2 of row 1.
        GridCoordinates at(static_cast<uint8_t>(k % 6), static_cast<uint8_t>(k / 6));
        EXPECT_EQ(item->coordinates, at);
        EXPECT_EQ(cell->Coordinates, at);
        EXPECT_EQ(item->MergeType(), level->types[k].myType);
        vec3 centre(f.grid->GetPositionForCoordinates(at), 0);
        ExpectNear(item->transform()->localPosition(), centre);
        ExpectNear(cell->transform()->localPosition(), centre);
        ExpectNear(item->transform()->localScale(), vec3(1));
        // A stone shows the stone and no tile; an empty cell shows the tile and no piece.
        bool stone = item->MergeType() == MergeType::STONE;
        EXPECT_EQ(cell->gameObject()->activeSelf(), !stone);
        // Compares two yes-or-no answers, so it fails both when an empty cell has a picture and
        // when a filled one has none.
        EXPECT_EQ(item->GetChild() == nullptr, item->MergeType() == MergeType::EMPTY);
        ExpectNear(cell->transform()->localScale(), vec3(0.705f, 0.705f, 1));
    }
    EXPECT_EQ(f.grid->GetDotAtCoordinate(GridCoordinates(0, 0))->MergeType(), MergeType::STONE);
    EXPECT_EQ(f.grid->GetDotAtCoordinate(GridCoordinates(2, 0))->MergeType(), MergeType::GLOVES);
    // Columns run from 0 to 5, so column 6 is the first one outside; the lookup answers null and
    // does not wrap into the next row.
    EXPECT_EQ(f.grid->GetDotAtCoordinate(GridCoordinates(6, 0)), nullptr);
    auto* picture =
        f.grid->GetDotAtCoordinate(GridCoordinates(0, 0))->GetChild()->GetComponent<SpriteRenderer>();
    EXPECT_EQ(picture->sprite->id, "art/merge/merge_stone");
}

TEST(MergeGridTest, LayoutRowCountsAcrossAndColCountsUp) {
    MergeBoardFixture f;
    // types[5] is column 1 of row 1 on a board 4 across and 3 up.
    std::vector<MergeType> kinds(12, E);
    // 5 = 1 * 4 + 1. With the two sizes swapped the same index would fall on column 2 of row 1, so
    // a mix-up of across and up shows here.
    kinds[5] = B;
    f.grid->InitLevel(*MergeBoardFixture::Layout(4, 3, kinds));
    EXPECT_EQ(f.grid->columns, 4);
    EXPECT_EQ(f.grid->rows, 3);
    EXPECT_EQ(f.grid->GetDotAtCoordinate(GridCoordinates(1, 1))->MergeType(), MergeType::BROOM);
    EXPECT_EQ(f.grid->AllMergeItems[5]->coordinates, GridCoordinates(1, 1));
}

TEST(MergeGridTest, SecondBoardReplacesEveryPieceAndTileOfTheFirst) {
    MergeBoardFixture f;
    f.grid->InitLevel(*f.Load<MergeEditor::MergeLevelData>("levels/merge/level_01"));
    f.w.Step(0.6f);
    // These are references that turn false when their piece is destroyed, which lets the test tell
    // new pieces from old ones that were merely reused.
    std::vector<Ref<MergeItem>> first = f.grid->AllMergeItems;

    f.grid->InitLevel(*MergeBoardFixture::Layout(2, 2, {G, S, E, C}));
    EXPECT_EQ(f.grid->AllMergeItems.size(), 4u);
    EXPECT_EQ(f.grid->cells.size(), 4u);
    for (const auto& old : first) EXPECT_FALSE(old);
    // The references are already false by now, but the tree is counted only after a step has
    // removed the destroyed objects.
    f.w.Step();
    EXPECT_EQ(ChildrenWith(f.grid, true), 4u);
    EXPECT_EQ(ChildrenWith(f.grid, false), 4u);
    EXPECT_EQ(f.Kinds(), (std::vector<MergeType>{G, S, E, C}));
    // Only the stone's tile is hidden.
    EXPECT_FALSE(f.grid->cells[1]->gameObject()->activeSelf());
    EXPECT_TRUE(f.grid->cells[2]->gameObject()->activeSelf());
}

TEST(MergeGridTest, PiecesPutAwayByAClearAreDestroyedByTheNextBoard) {
    MergeBoardFixture f;
    f.grid->InitLevel(*MergeBoardFixture::Layout(3, 1, {G, G, C}));
    f.w.Step(0.6f);
    // Clearing empties the list at once but keeps the pieces as children of the grid; 0.3 s later
    // they are inactive and set to EMPTY.
    f.grid->ClearItems();
    EXPECT_TRUE(f.grid->AllMergeItems.empty());
    f.w.Step(0.3f);
    auto pieces = f.grid->GetComponentsInChildren<MergeItem>(true);
    ASSERT_EQ(pieces.size(), 3u);
    for (MergeItem* item : pieces) {
        EXPECT_FALSE(item->gameObject()->activeSelf());
        EXPECT_EQ(item->MergeType(), MergeType::EMPTY);
    }

    // The three pieces put away are no longer in AllMergeItems, so the new board has to find them
    // through the tree. If it went by the list alone, the count below would be 4 instead of 1.
    f.grid->InitLevel(*MergeBoardFixture::Layout(1, 1, {B}));
    f.w.Step();
    EXPECT_EQ(ChildrenWith(f.grid, true), 1u);
    EXPECT_EQ(ChildrenWith(f.grid, false), 1u);
}

TEST(MergeGridTest, SavedGridIsLaidOverTheCurrentSize) {
    MergeBoardFixture f;
    // A saved grid carries kinds but no width or height, so a board of the right size has to be
    // set before it is resumed.
    f.grid->InitLevel(*MergeBoardFixture::Layout(2, 2, {E, E, E, E}));
    GridData saved;
    saved.allItems = {G, E, S, C};
    saved.level = 2;
    f.grid->InitLevel(saved);
    EXPECT_EQ(f.grid->columns, 2);
    EXPECT_EQ(f.grid->rows, 2);
    EXPECT_EQ(f.Kinds(), saved.allItems);
    // Index 2 is the saved stone, and its tile is hidden just as it is for a stone from a level.
    EXPECT_FALSE(f.grid->cells[2]->gameObject()->activeSelf());
    EXPECT_FALSE(Log::Contains("Failed to lay out"));
}

TEST(MergeGridTest, ListsThatDoNotFitTheBoardAreCutOrPaddedWithEmptyCells) {
    struct Case {
        const char* name;
        std::vector<MergeType> listed;
        std::vector<MergeType> expected;
    };
    // Short lists are filled up with EMPTY and long ones lose their tail. The unknown kind 42
    // becomes EMPTY in its own place, so the kinds after it do not shift.
    for (const Case& c : {Case{"short", {G, C}, {G, C, E, E}}, Case{"long", {G, C, B, S, G, G}, {G, C, B, S}},
                          Case{"unknown kind", {G, static_cast<MergeType>(42), C, B}, {G, E, C, B}}}) {
        SCOPED_TRACE(c.name);
        for (bool saved : {false, true}) {
            MergeBoardFixture f;
            // Only the saved grid depends on these two values; a layout brings its own size.
            f.grid->columns = 2;
            f.grid->rows = 2;
            GridData data;
            data.allItems = c.listed;
            if (saved)
                f.grid->InitLevel(data);
            else
                f.grid->InitLevel(*MergeBoardFixture::Layout(2, 2, c.listed));
            EXPECT_EQ(f.Kinds(), c.expected) << (saved ? "saved grid" : "level");
            std::string what = saved ? "saved grid" : "level 'levels/merge/test_layout'";
            // The message is about the length alone: the list with the unknown kind has 4 entries
            // for 4 cells, so it is laid out without this message. The count in the text keeps the
            // message of one case from matching another.
            EXPECT_EQ(Log::Contains("Failed to lay out merge board 'MergeBoard': " + what + " lists " +
                                    std::to_string(c.listed.size()) + " cells for a board of 2 x 2."),
                      c.listed.size() != 4);
        }
    }
}

TEST(MergeGridTest, LevelTooLargeForByteCoordinatesLaysOutNothing) {
    MergeBoardFixture f;
    f.grid->InitLevel(*MergeBoardFixture::Layout(3, 1, {G, G, C}));
    // Coordinates are bytes, and 300 would wrap to 44. The level is refused as a whole, not cut
    // down, and the three pieces of the board before it are gone as well.
    f.grid->InitLevel(*MergeBoardFixture::Layout(300, 1, {}));
    EXPECT_TRUE(
        Log::Contains("Failed to lay out merge board 'MergeBoard': level 'levels/merge/test_layout' is 300 x "
                      "1 cells; a board has 0 to 255 each way."));
    EXPECT_TRUE(f.grid->AllMergeItems.empty());
    EXPECT_TRUE(f.grid->cells.empty());
    f.w.Step();
    EXPECT_EQ(ChildrenWith(f.grid, true), 0u);
}

TEST(MergeGridTest, ManagerEventsLayOutTheBoardOnceTheSceneStarts) {
    MergeBoardFixture f;
    // Set to true beforehand so that the false expected after the event proves that laying out the
    // board resets it.
    f.manager->stopTutorial = true;
    // The grid subscribes to the manager's events when the scene starts, so the step has to come
    // before the first Invoke.
    f.w.Step();
    f.manager->OnMatchGridInitialised.Invoke(*MergeBoardFixture::Layout(2, 1, {G, C}));
    EXPECT_EQ(f.Kinds(), (std::vector<MergeType>{G, C}));
    EXPECT_FALSE(f.manager->stopTutorial);
    EXPECT_FALSE(f.grid->NoMoreTut);

    GridData saved;
    saved.allItems = {B, B};
    // The two saved kinds fit because the board is still 2 x 1 from the layout above.
    f.manager->OnMatchGridResumed.Invoke(saved);
    EXPECT_EQ(f.Kinds(), (std::vector<MergeType>{B, B}));

    // A destroyed grid leaves no subscription behind.
    Destroy(f.grid->gameObject());
    // Destruction is carried out during the step; only then can the subscriptions be expected to
    // be gone.
    f.w.Step();
    EXPECT_FALSE(f.manager->OnMatchGridInitialised.HasSubscribers());
    EXPECT_FALSE(f.manager->OnMatchGridResumed.HasSubscribers());
}

TEST(MergeGridTest, MissingTemplatesLogAndBuildNothing) {
    MergeBoardFixture f;
    // Only the piece template is taken away, yet no tiles are built either: the two lists stay
    // empty together and never differ in length.
    f.grid->mergeItemPrefab = nullptr;
    f.grid->InitLevel(*MergeBoardFixture::Layout(2, 1, {G, C}));
    EXPECT_TRUE(Log::Contains("Failed to build merge board 'MergeBoard': the piece template is not set."));
    EXPECT_TRUE(f.grid->AllMergeItems.empty());
    EXPECT_TRUE(f.grid->cells.empty());
}

TEST(MergeThemeTest, AuthoredThemeHasEveryKindAndNothingForEmpty) {
    MergeBoardFixture f;
    auto theme = f.manager->selectedTheme;
    // Kinds with a picture run from 1 to 18; 19 is the first value past the end and 200 is far
    // beyond it. Both must give null, as EMPTY does.
    for (MergeType none : {MergeType::EMPTY, static_cast<MergeType>(19), static_cast<MergeType>(200)}) {
        EXPECT_EQ(theme->FromDotType(none), nullptr) << int(none);
        EXPECT_EQ(theme->GetSpriteForType(none), nullptr) << int(none);
    }
    for (int v = 1; v <= 18; ++v) {
        auto kind = static_cast<MergeType>(v);
        SCOPED_TRACE(ToString(kind));
        auto prefab = theme->FromDotType(kind);
        ASSERT_TRUE(prefab);
        auto* extras = prefab->root()->GetComponentInChildren<MergeGame::MergeItemExtras>(true);
        ASSERT_TRUE(extras);
        // MainSprite is a reference authored in the template and must point at the renderer on the
        // template's own root, not at one on a child.
        EXPECT_EQ(extras->MainSprite.Get(), prefab->root()->GetComponent<SpriteRenderer>());
        ASSERT_TRUE(theme->GetSpriteForType(kind));
    }
    // The pictures follow the kinds by name, not by number: WINDOW comes before WALLART in the values.
    EXPECT_EQ(theme->GetSpriteForType(MergeType::GLOVES)->id, "art/merge/merge_00_gloves");
    EXPECT_EQ(theme->GetSpriteForType(MergeType::WINDOW)->id, "art/merge/merge_16_window");
    EXPECT_EQ(theme->GetSpriteForType(MergeType::WALLART)->id, "art/merge/merge_15_wall_art");
    // The default theme is a separate object and does not pick up the authored pictures: GLOVES,
    // found above, gives nothing here.
    EXPECT_EQ(MergeGame::MergeTheme::defaultTheme->FromDotType(MergeType::GLOVES), nullptr);
}

TEST(MergeEditorTest, CellColourFollowsItsKind) {
    struct Case {
        MergeType kind;
        Color colour;
    };
    // Stone is black and empty is grey, while gloves and wall art, far apart in the list of kinds,
    // share one purple.
    for (const Case& c :
         {Case{S, Color(0, 0, 0, 1)}, Case{E, Color(0.75f, 0.75f, 0.75f, 1)},
          Case{G, Color::Bytes(204, 88, 252, 255)}, Case{MergeType::WALLART, Color::Bytes(204, 88, 252)}}) {
        MergeEditor::Cell cell;
        EXPECT_EQ(cell.color, Color::Black());
        cell.Init(vec3(1, 2, 0), 0.5f, c.kind);
        EXPECT_EQ(cell.position, vec3(1, 2, 0));
        EXPECT_EQ(cell.size, 0.5f);
        EXPECT_EQ(cell.myType, c.kind);
        EXPECT_EQ(cell.color, c.colour) << ToString(c.kind);
    }
}

TEST(MergeEditorTest, PainterCellsRoundTripThroughALayout) {
    TestWorld w;
    auto* painter = GameObject::New("Painter")->AddComponent<MergeEditor::GridBoard>();
    painter->transform()->SetPosition(vec3(1, 0, 0));
    painter->ROW = 3;
    painter->COL = 2;
    painter->levelName = "old";
    // Builds ROW columns of COL cells each, so cells are addressed as allCells[x][y], and clears
    // the level name.
    painter->Init();
    EXPECT_TRUE(painter->levelName.empty());
    ASSERT_EQ(painter->allCells.size(), 3u);
    // x = board x + SIZE * x - SIZE * ROW / 2, y = board y + SIZE / 2 + SIZE * y - SIZE * COL / 2
    EXPECT_EQ(painter->allCells[0][0].position, vec3(0.25f, -0.25f, 0));
    // With a SIZE of 0.5 and the board at x = 1: x is 1 + 1 - 0.75 = 1.25 and y is 0 + 0.25 + 0.5
    // - 0.5 = 0.25.
    EXPECT_EQ(painter->allCells[2][1].position, vec3(1.25f, 0.25f, 0));

    painter->cellType = S;
    painter->Paint(2, 1);
    painter->cellType = G;
    painter->Paint(1, 0);
    // Outside the 3 x 2 board; the stroke is ignored and the six cells stay as they were.
    painter->Paint(9, 9);
    // Flattens the columns into rows, the order that layouts use: index = y * ROW + x, so cell (2,
    // 1) lands at 1 * 3 + 2 = 5.
    std::vector<MergeEditor::Cell> cells = painter->GenerateTypes();
    ASSERT_EQ(cells.size(), 6u);
    EXPECT_EQ(cells[1].myType, G);  // y 0, x 1
    EXPECT_EQ(cells[5].myType, S);  // y 1, x 2
    EXPECT_EQ(cells[5].color, Color::Black());

    MergeEditor::MergeLevelData level;
    level.SetData(cells, 3, 2);
    EXPECT_EQ(level.ROW, 3);
    EXPECT_EQ(level.COL, 2);
    // The painter is set up again at the same 3 x 2 size before loading, so each of the six listed
    // cells has a place to go.
    painter->Init();
    painter->LoadLevel(level);
    EXPECT_EQ(painter->allCells[1][0].myType, G);
    EXPECT_EQ(painter->allCells[2][1].myType, S);
    // A cell that was never painted has to come back as EMPTY, which also shows that the stone did
    // not land in the wrong column.
    EXPECT_EQ(painter->allCells[0][1].myType, E);
}
