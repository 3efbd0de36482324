// The checker's model of the candy board against the board itself: on a layout with a refill seed
// the same chains deal the same candies, piece for piece; and a loop that closes takes its colour.
#include <gtest/gtest.h>

#include "autoplay/CandyModel.h"
#include "autoplay/CandySolver.h"
#include "core/SaveKeys.h"
#include "platform/core/Random.h"
#include "platform/store/Prefs.h"
#include "tests/candy/PuzzleFixture.h"

using Autoplay::CandyCell;

namespace {
std::string Kinds(int columns, int rows, const std::function<DotType(int, int)>& at) {
    std::string s;
    for (int r = rows - 1; r >= 0; --r) {
        for (int c = 0; c < columns; ++c) s += ".BGOKPRX$#"[static_cast<int>(at(c, r))];
        s += '\n';
    }
    return s;
}

std::string BoardKinds(PuzzleFixture& f) {
    return Kinds(f.grid->columns, f.grid->rows, [&f](int c, int r) {
        Dazzlet::Dot* d = f.At(static_cast<uint8_t>(c), static_cast<uint8_t>(r));
        return d ? d->dotType() : DotType::EMPTY;
    });
}

void DragChain(PuzzleFixture& f, const std::vector<CandyCell>& chain) {
    std::vector<Dazzlet::Dot*> dots;
    for (const CandyCell& c : chain)
        dots.push_back(f.At(static_cast<uint8_t>(c.column), static_cast<uint8_t>(c.row)));
    f.Drag(dots);
    f.w.Step(4);
}
}  // namespace

TEST(CandyModelTest, ASeededLayoutDealsWhatTheModelDealsChainAfterChain) {
    PuzzleFixture f;
    auto layout = f.Load<Match3Editor::M3LevelData>("levels/candy/level_03");
    ASSERT_NE(layout, nullptr);
    auto seeded = std::make_shared<Match3Editor::M3LevelData>(*layout);
    seeded->Seed = 4242;
    seeded->ClosedChains = true;
    f.manager->AllLevels = {seeded};
    f.Goal(DotType::PINK, 500);
    std::vector<DotType> kinds;
    for (const auto& cell : seeded->types) kinds.push_back(cell.myType);

    // Twice from the layout: the second board starts its refills over and deals the same again.
    int closed = 0;
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        Prefs::DeleteKey(SaveKeys::CANDY_BOARD);  // from the layout, not the day's board as saved
        f.manager->InitialiseGrid(0);
        f.w.Step(1);
        Autoplay::CandyModel model(seeded->ROW, seeded->COL, kinds, seeded->Seed, true);
        ASSERT_EQ(BoardKinds(f),
                  Kinds(model.columns(), model.rows(), [&](int c, int r) { return model.At(c, r); }));
        for (int move = 0; move < 8; ++move) {
            const std::vector<CandyCell> chain = Autoplay::PickCandyChain(model.Board(), DotType::PINK, true);
            ASSERT_FALSE(chain.empty());
            closed += chain.size() > 1 && chain.front().column == chain.back().column &&
                      chain.front().row == chain.back().row;
            DragChain(f, chain);
            model.Play(chain, DotType::PINK);
            ASSERT_EQ(BoardKinds(f),
                      Kinds(model.columns(), model.rows(), [&](int c, int r) { return model.At(c, r); }))
                << "after chain " << move + 1;
        }
    }
    EXPECT_GT(closed, 0) << "no loop was closed on the way";
}

// Drawn top row first:
//   R B G B
//   O B B O
//   G B B R
TEST(CandyModelTest, ALoopOfFourClosesAndTakesEveryCandyOfItsColourAStepBackOpensIt) {
    constexpr DotType B = DotType::BLUE, G = DotType::GREEN, R = DotType::RED, O = DotType::ORANGE;
    const std::vector<DotType> kinds = {G, B, B, R, O, B, B, O, R, B, G, B};
    PuzzleFixture f;
    auto layout = f.Layout(4, 3, kinds);
    layout->ClosedChains = true;
    f.Lay(layout);
    f.Goal(DotType::PINK, 50);
    auto io = [&f](int c, int r) {
        return f.At(static_cast<uint8_t>(c), static_cast<uint8_t>(r))->GetComponent<Dazzlet::DotTouchIO>();
    };

    // Three round a corner and back onto the first: too short to close.
    io(1, 0)->OnPointerPress(f.e);
    io(2, 0)->OnPointerEnter(f.e);
    io(2, 1)->OnPointerEnter(f.e);
    io(1, 0)->OnPointerEnter(f.e);
    EXPECT_FALSE(f.chain->isSquare);
    EXPECT_EQ(f.chain->activeConnections.size(), 3u);
    // The fourth, then the first: closed. A step back opens it, the first again closes it.
    io(1, 1)->OnPointerEnter(f.e);
    io(1, 0)->OnPointerEnter(f.e);
    EXPECT_TRUE(f.chain->isSquare);
    EXPECT_EQ(f.chain->activeConnections.size(), 5u);
    io(1, 1)->OnPointerEnter(f.e);
    EXPECT_FALSE(f.chain->isSquare);
    EXPECT_EQ(f.chain->activeConnections.size(), 4u);
    io(1, 0)->OnPointerEnter(f.e);
    ASSERT_TRUE(f.chain->isSquare);
    io(1, 0)->OnPointerRelease(f.e);

    // Every blue goes, the square's and the two apart, as the model has it.
    int empty = 0;
    for (const auto& d : f.grid->dots) empty += d->dotType() == DotType::EMPTY;
    EXPECT_EQ(empty, 6);
    const std::vector<CandyCell> loop = {{1, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 0}};
    EXPECT_EQ(Autoplay::CandyModel(4, 3, kinds, 0, true).Play(loop, DotType::BLUE).collected, 6);
    EXPECT_EQ(Autoplay::CandyModel(4, 3, kinds, 0, false).Play(loop, DotType::BLUE).collected, 4);
}

TEST(CandyModelTest, ALayoutWithoutClosedChainsKeepsTheLoopOpen) {
    constexpr DotType B = DotType::BLUE, G = DotType::GREEN, R = DotType::RED, O = DotType::ORANGE;
    PuzzleFixture f;
    f.Lay(f.Layout(4, 3, {G, B, B, R, O, B, B, O, R, B, G, B}));
    f.Goal(DotType::PINK, 50);
    f.Drag({f.At(1, 0), f.At(2, 0), f.At(2, 1), f.At(1, 1), f.At(1, 0)});
    int empty = 0;
    for (const auto& d : f.grid->dots) empty += d->dotType() == DotType::EMPTY;
    EXPECT_EQ(empty, 4);
}

TEST(CandyModelTest, ASavedBoardOfASeededLayoutGoesOnWithTheSameRefillsAndItsRule) {
    auto deal = [](uint32_t gameSeed, std::string& after, bool& canClose) {
        PuzzleFixture f;
        Random::InitState(gameSeed);  // the game's own numbers differ from player to player
        auto layout = std::make_shared<Match3Editor::M3LevelData>(
            *f.Load<Match3Editor::M3LevelData>("levels/candy/level_04"));
        f.manager->AllLevels = {layout};
        f.Goal(DotType::PINK, 500);
        Dazzlet::CandyBoardData saved;
        saved.day = 0;
        saved.columns = layout->ROW;
        saved.rows = layout->COL;
        for (const auto& cell : layout->types) {
            saved.cells.push_back(cell.myType);
            saved.lives.push_back(cell.myType == DotType::BREAKABLE ? 3 : 1);
        }
        Prefs::SetString(SaveKeys::CANDY_BOARD, saved.ToJson());
        f.manager->InitialiseGrid(0);
        f.w.Step(1);
        canClose = f.chain->canClose;
        std::vector<DotType> kinds;
        for (const auto& cell : layout->types) kinds.push_back(cell.myType);
        DragChain(f, Autoplay::PickCandyChain(
                         Autoplay::CandyModel(layout->ROW, layout->COL, kinds, 1, false).Board(),
                         DotType::PINK, false));
        after = BoardKinds(f);
    };
    std::string first, second;
    bool firstClose = false, secondClose = false;
    deal(1, first, firstClose);
    deal(2, second, secondClose);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(firstClose);
    EXPECT_TRUE(secondClose);
}
