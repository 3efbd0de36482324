// The self-playing run's choices on small boards: which chain it drags and which merge it makes.
#include <gtest/gtest.h>

#include "autoplay/CandySolver.h"
#include "autoplay/MergeSolver.h"

using namespace Autoplay;

namespace {
// Rows top first: B G O K P R candies, X crate, $ piggy, # stone, . empty.
CandyBoard Board(const std::vector<std::string>& rows) {
    const std::string kinds = ".BGOKPRX$#";
    CandyBoard board(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (size_t y = 0; y < rows.size(); ++y) {
        for (size_t x = 0; x < rows[y].size(); ++x) {
            board.Set(static_cast<int>(x), static_cast<int>(rows.size() - 1 - y),
                      static_cast<DotType>(kinds.find(rows[y][x])));
        }
    }
    return board;
}
std::string Kinds(const CandyBoard& board, const std::vector<CandyCell>& chain) {
    std::string s;
    for (const CandyCell& c : chain) s += ".BGOKPRX$#"[static_cast<int>(board.At(c.column, c.row))];
    return s;
}
bool Neighbours(const CandyCell& a, const CandyCell& b) {
    return std::abs(a.column - b.column) <= 1 && std::abs(a.row - b.row) <= 1 &&
           !(a.column == b.column && a.row == b.row);
}
}  // namespace

TEST(CandySolverTest, PicksAValidChainPreferringTheGoalAndPiggies) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        DotType goal;
        std::string kinds;  // of the chain picked
        bool loops = false;
    };
    const Case cases[] = {
        // Three blue diagonally beat four red when blue is the goal.
        {"goal colour first", {"BRRR", "GBRO", "OGBK"}, DotType::BLUE, "BBB"},
        {"longest run otherwise", {"BRRR", "GBRO", "OGBK"}, DotType::PINK, "RRRR"},
        // The pair beside the piggy pays more than a longer run far from it.
        {"piggy pays", {"GG$K", "OKBP", "RRRO"}, DotType::BLUE, "GG"},
        {"nothing matches", {"BGO", "KPR"}, DotType::BLUE, ""},
        // Obstacles and empty cells never join a chain.
        {"obstacles stay out", {"X#$", "B.B"}, DotType::BLUE, ""},
        // Round the square and back onto its first: every blue, the far one too.
        {"a loop closes", {"BBRB", "BBGO"}, DotType::BLUE, "BBBBB", true},
        {"unless the layout forbids it", {"BBRB", "BBGO"}, DotType::BLUE, "BBBB"},
    };
    for (const Case& c : cases) {
        const CandyBoard board = Board(c.rows);
        const std::vector<CandyCell> chain = PickCandyChain(board, c.goal, c.loops);
        EXPECT_EQ(Kinds(board, chain), c.kinds) << c.what;
        for (size_t i = 1; i < chain.size(); ++i) EXPECT_TRUE(Neighbours(chain[i - 1], chain[i])) << c.what;
    }
}

TEST(MergeSolverTest, ClimbsFromTheLowestPairTapsTheBoxAndFreesAFullBoard) {
    constexpr MergeType E = MergeType::EMPTY, S = MergeType::STONE, G = MergeType::GLOVES,
                        C = MergeType::CLEANER, B = MergeType::BROOM, V = MergeType::VACUME;
    const std::vector<MergeType> tiers = {G, C, B, V};
    struct Case {
        const char* what;
        std::vector<MergeType> cells;  // 3 across, bottom row first
        MergeType goal;
        MergeMove::Kind kind;
        int from, onto;
    };
    const Case cases[] = {
        {"lowest pair first", {C, C, G, E, G, B}, V, MergeMove::Kind::Merge, 2, 4},
        // Of the two cleaners, the one beside the stone is merged onto so that the stone cracks.
        {"onto the stone's neighbour", {C, E, C, S, E, E}, V, MergeMove::Kind::Merge, 2, 0},
        {"no pair below the goal: the box", {G, C, B, V, V, E}, V, MergeMove::Kind::TapBox, -1, -1},
        {"full board: any pair frees a cell", {G, C, B, V, V, S}, B, MergeMove::Kind::Merge, 3, 4},
        {"full board, no pair", {G, C, B, V, S, S}, V, MergeMove::Kind::None, -1, -1},
    };
    for (const Case& c : cases) {
        const MergeMove move = PickMergeMove(c.cells, 3, tiers, c.goal);
        EXPECT_EQ(move.kind, c.kind) << c.what;
        EXPECT_EQ(move.from, c.from) << c.what;
        EXPECT_EQ(move.onto, c.onto) << c.what;
    }
}
