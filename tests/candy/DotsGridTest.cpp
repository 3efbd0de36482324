// The candy board laid out from layouts: cell positions, the pieces and tiles it builds, and what
// a new board does to the old one.
#include <gtest/gtest.h>

#include <set>

#include "platform/render/SpriteRenderer.h"
#include "tests/candy/CandyBoardFixture.h"

using Dazzlet::Dot;
using Dazzlet::DotsGrid;
using Dazzlet::GridCoordinates;

namespace {
// Lays out boards from authored files and small hand-written layouts, moves the test clock on, and
// compares the pieces and tiles with the layout. A build fills two parallel lists, dots and cells,
// row by row from the bottom, so entry i stands at column i % columns and row i / columns. Both
// lists are full as soon as the build returns, but pieces still have to drop, so their positions
// are compared only after a step.
constexpr DotType B = DotType::BLUE, G = DotType::GREEN, R = DotType::RED, X = DotType::BREAKABLE,
                  S = DotType::STONE, P = DotType::PIGGY, E = DotType::EMPTY;

// Reads the local position, so the result does not depend on where the board itself stands. The
// tolerance covers float rounding in x and y, while z has to be exactly 0.
void ExpectAt(const Dot* dot, vec2 cell) {
    vec3 p = dot->transform()->localPosition();
    EXPECT_NEAR(p.x, cell.x, 1e-4f);
    EXPECT_NEAR(p.y, cell.y, 1e-4f);
    EXPECT_EQ(p.z, 0);
}
}  // namespace

// A cell lies (index - (count - 1) / 2) pitches from the middle, where the pitch is piece size
// plus spacing. The initial board is six by six, so column 5 is 5 - 2.5 = 2.5 pitches to the
// right, or 14.1 units.
TEST(DotsGridTest, CellPositionsCentreTheBoardOnTheGrid) {
    TestWorld w;
    DotsGrid* grid = GameObject::New("Board")->AddComponent<DotsGrid>();
    // Initial values: 64 px at 100 px per unit plus 5 units of spacing.
    EXPECT_FLOAT_EQ(grid->dotSize() + grid->dotSpacing, 5.64f);
    struct Case {
        uint8_t column, row;
        vec2 at;
    };
    const float p = 5.64f;
    for (Case c : {Case{0, 0, {-2.5f * p, -2.5f * p}}, Case{5, 0, {2.5f * p, -2.5f * p}},
                   Case{5, 5, {2.5f * p, 2.5f * p}}, Case{2, 3, {-0.5f * p, 0.5f * p}}}) {
        vec2 got = grid->GetPositionForCoordinates(GridCoordinates(c.column, c.row));
        // The coordinates are uint8_t, which a stream prints as characters, hence the casts to
        // int.
        EXPECT_NEAR(got.x, c.at.x, 1e-4f) << int(c.column) << "," << int(c.row);
        EXPECT_NEAR(got.y, c.at.y, 1e-4f) << int(c.column) << "," << int(c.row);
    }
    grid->columns = 7;
    grid->rows = 9;
    grid->dotPPU = 50;  // the game's board: 1.28-unit pieces 1.4 apart
    grid->dotSpacing = 0.12f;
    // The new sizes count at once, without a rebuild. On 7 by 9 the middle is column 3 and row 4,
    // so (6, 8) is 3 pitches right and 4 up.
    vec2 corner = grid->GetPositionForCoordinates(GridCoordinates(6, 8));
    EXPECT_NEAR(corner.x, 3 * 1.4f, 1e-4f);
    EXPECT_NEAR(corner.y, 4 * 1.4f, 1e-4f);
}

TEST(DotsGridTest, AuthoredLayoutLandsEveryPieceOnItsCellWithItsKind) {
    CandyBoardFixture f;
    auto level = f.Load<Match3Editor::M3LevelData>("levels/candy/level_03");
    ASSERT_NE(level, nullptr);
    f.w.Step();  // the grid starts and listens to the manager
    f.manager->OnMatchGridInitialised.Invoke(level);

    ASSERT_EQ(f.grid->columns, 8);
    ASSERT_EQ(f.grid->rows, 8);
    ASSERT_EQ(f.grid->dots.size(), 64u);
    ASSERT_EQ(f.grid->cells.size(), 64u);
    // The top row waits 7 x 0.07 s, drops for 0.2 s and settles its scale for 0.25 s.
    f.w.Step(1.2f);

    auto theme = f.manager->selectedTheme;
    for (size_t i = 0; i < 64; ++i) {
        Dot* dot = f.grid->dots[i].Get();
        // On this board of eight columns, entry 19 is column 19 % 8 = 3 of row 19 / 8 = 2.
        const GridCoordinates at(static_cast<uint8_t>(i % 8), static_cast<uint8_t>(i / 8));
        ASSERT_EQ(dot->coordinates, at);
        EXPECT_EQ(f.grid->cells[i]->Coordinates, at);
        const DotType kind = level->types[i].myType;
        // This holds only while the layout names a kind for every cell: an EMPTY entry gets a
        // drawn kind and would not match.
        EXPECT_EQ(dot->dotType(), kind) << "cell " << i;
        ExpectAt(dot, f.grid->GetPositionForCoordinates(at));
        EXPECT_EQ(dot->transform()->localScale(), vec3(1));
        ASSERT_NE(dot->GetChild(), nullptr);
        EXPECT_EQ(dot->GetChild()->GetComponent<SpriteRenderer>()->sprite, theme->GetSpriteForType(kind));
        EXPECT_EQ(dot->life, kind == DotType::BREAKABLE ? 3 : 1);
        // Obstacles that stay put cover their tile; a piggy shows its tile.
        const bool tileShown = kind != DotType::STONE && kind != DotType::BREAKABLE;
        EXPECT_EQ(f.grid->cells[i]->gameObject()->activeSelf(), tileShown) << "cell " << i;
        vec3 tile = f.grid->cells[i]->transform()->localPosition();
        EXPECT_NEAR(tile.x, f.grid->GetPositionForCoordinates(at).x, 1e-4f);
        EXPECT_EQ(f.grid->cells[i]->transform()->localScale(), vec3(1.03f, 1.03f, 1));
    }
    EXPECT_EQ(f.grid->GetDotAtCoordinate(GridCoordinates(7, 7)), f.grid->dots[63].Get());
    // Column 8 is one past the edge. A bare row * 8 + column would give entry 8, the piece at (0,
    // 1), so the lookup must return null instead of wrapping into the next row.
    EXPECT_EQ(f.grid->GetDotAtCoordinate(GridCoordinates(8, 0)), nullptr);
}

// The board is not square, so swapped counts would show: read as 3 across, entry 5 would land in
// column 2 of row 1.
TEST(DotsGridTest, RowAndColumnCountsComeFromTheLayout) {
    CandyBoardFixture f;
    // 4 across, 3 up: entry 5 is column 1 of row 1.
    f.grid->InitLevel(CandyBoardFixture::Layout(4, 3, {B, B, B, B, G, P, G, G, R, R, R, R}));
    EXPECT_EQ(f.grid->columns, 4);
    EXPECT_EQ(f.grid->rows, 3);
    ASSERT_EQ(f.grid->dots.size(), 12u);
    Dot* fifth = f.grid->dots[5].Get();
    EXPECT_EQ(fifth->coordinates, GridCoordinates(1, 1));
    EXPECT_EQ(fifth->dotType(), DotType::PIGGY);
    f.w.Step(1);
    ExpectAt(fifth, f.grid->GetPositionForCoordinates(GridCoordinates(1, 1)));
}

TEST(DotsGridTest, EmptyLayoutCellsDrawAnyKindAndKeepTheirTiles) {
    CandyBoardFixture f;
    // The 81 cells give each of the nine kinds many chances to be drawn, which the count of seen
    // kinds relies on. A small board could easily miss one.
    f.grid->InitLevel(CandyBoardFixture::Layout(9, 9, std::vector<DotType>(81, E)));
    std::set<DotType> seen;
    for (size_t i = 0; i < 81; ++i) {
        DotType kind = f.grid->dots[i]->dotType();
        EXPECT_GE(static_cast<int>(kind), 1);
        EXPECT_LE(static_cast<int>(kind), 9);
        seen.insert(kind);
        // Tiles stay visible even under a drawn stone or breakable, unlike under one that the
        // layout names.
        EXPECT_TRUE(f.grid->cells[i]->gameObject()->activeSelf());
    }
    EXPECT_EQ(seen.size(), 9u);  // obstacles included
}

TEST(DotsGridTest, NewBoardRemovesEveryPieceAndTileOfThePreviousOne) {
    CandyBoardFixture f;
    f.grid->InitLevel(f.Load<Match3Editor::M3LevelData>("levels/candy/level_06"));
    f.w.Step(1);
    // A Ref turns false when its object is destroyed, so it can still be asked afterwards. Raw
    // pointers would dangle here.
    std::vector<Ref<GameObject>> old;
    for (auto& d : f.grid->dots) old.emplace_back(d->gameObject());
    for (auto& c : f.grid->cells) old.emplace_back(c->gameObject());

    f.grid->InitLevel(CandyBoardFixture::Layout(3, 2, {B, S, X, G, P, R}));
    // No step lies between the rebuild and this check, so the old objects must already count as
    // gone when InitLevel returns.
    for (auto& o : old) EXPECT_FALSE(o);
    EXPECT_EQ(f.grid->dots.size(), 6u);
    EXPECT_EQ(f.grid->cells.size(), 6u);
    f.w.Step(1);
    // Six pieces, six tiles and one holder make 13; anything left of the old board would raise the
    // count.
    EXPECT_EQ(f.grid->transform()->childCount(), 13);  // and the idle visuals' holder
    EXPECT_EQ(f.grid->dots[1]->dotType(), DotType::STONE);
    EXPECT_FALSE(f.grid->cells[1]->gameObject()->activeSelf());
}

TEST(DotsGridTest, LayoutOfTheWrongLengthIsReportedAndStillFillsTheBoard) {
    struct Case {
        std::vector<DotType> kinds;
        const char* what;
    };
    // A 3 by 2 board needs six entries. With eight, the last two are ignored; with four, cells 4
    // and 5 get drawn kinds, as EMPTY entries do.
    for (const Case& c : {Case{{B, G, R, B, G, R, S, S}, "8 for 6"}, Case{{B, G, R, B}, "4 for 6"}}) {
        CandyBoardFixture f;
        f.grid->InitLevel(CandyBoardFixture::Layout(3, 2, c.kinds));
        EXPECT_TRUE(Log::Contains("Failed to lay out board 'levels/candy/test_layout': it lists")) << c.what;
        ASSERT_EQ(f.grid->dots.size(), 6u) << c.what;
        for (size_t i = 0; i < 6; ++i) {
            if (i < c.kinds.size()) {
                EXPECT_EQ(f.grid->dots[i]->dotType(), c.kinds[i]) << c.what;
            } else {
                EXPECT_NE(f.grid->dots[i]->dotType(), DotType::EMPTY) << c.what;
            }
        }
    }
}

TEST(DotsGridTest, FallingOperationsVisitPiecesInListOrderOrByColumn) {
    CandyBoardFixture f;
    f.grid->InitLevel(CandyBoardFixture::Layout(3, 2, {B, G, R, B, G, R}));
    std::vector<Dot*> all, column2;
    f.grid->ExecuteDotFallingOperation([&](Dot* d) { all.push_back(d); });
    f.grid->ExecuteDotFallingOperation(2, [&](Dot* d) { column2.push_back(d); });
    ASSERT_EQ(all.size(), 6u);
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(all[i], f.grid->dots[i].Get());
    // With three columns, column 2 holds entries 2 and 5, and the lower piece is visited first.
    EXPECT_EQ(column2, (std::vector<Dot*>{f.grid->dots[2].Get(), f.grid->dots[5].Get()}));
}

TEST(DotsGridTest, ClearDotsEmptiesAndHidesEveryPiece) {
    CandyBoardFixture f;
    f.grid->InitLevel(CandyBoardFixture::Layout(2, 2, {B, G, R, P}));
    f.w.Step(1);
    // ClearDots empties the list at once, so the pieces are remembered beforehand. The pointers
    // stay usable because the pieces are shrunk and switched off, not destroyed.
    std::vector<Dot*> pieces;
    for (auto& d : f.grid->dots) pieces.push_back(d.Get());
    EXPECT_TRUE(f.grid->CallMethod("ClearDots"));
    EXPECT_TRUE(f.grid->dots.empty());
    for (Dot* d : pieces) {
        EXPECT_EQ(d->dotType(), DotType::EMPTY);
        EXPECT_EQ(d->GetChild(), nullptr);
    }
    f.w.Step(0.3f);
    for (Dot* d : pieces) {
        EXPECT_FALSE(d->gameObject()->activeSelf());
        EXPECT_EQ(d->transform()->localScale(), vec3(0));
    }
}

TEST(DotsGridTest, InspectorRebuildMakesOneFreshBoardOfTheSceneSize) {
    CandyBoardFixture f;
    // The component is on the board's own object before Init runs, and connectionSystem must be
    // set once Init returns.
    f.grid->gameObject()->AddComponent<Dazzlet::ConnectionSystem>();
    f.grid->columns = 5;
    f.grid->rows = 4;
    f.grid->Init();
    EXPECT_NE(f.grid->connectionSystem, nullptr);
    ASSERT_EQ(f.grid->dots.size(), 20u);
    for (auto& d : f.grid->dots) EXPECT_NE(d->dotType(), DotType::EMPTY);

    // Clearing happens inside the call, but the new board comes later, within the 1.1 s step. Code
    // that reads dots in between finds an empty list.
    f.grid->Destroy_Init();
    EXPECT_TRUE(f.grid->dots.empty());
    f.w.Step(1.1f);
    EXPECT_EQ(f.grid->dots.size(), 20u);
    EXPECT_EQ(f.grid->cells.size(), 20u);
    // Twenty pieces, twenty tiles and one holder: a second board built on top would give more.
    EXPECT_EQ(f.grid->transform()->childCount(), 41);  // and the idle visuals' holder
}
