/*
 * Chooses the next merge move from a flat, row-by-row list of cells. Pairs below the goal's tier
 * come first, lowest tier first; without one the box is tapped if a cell is free, and on a full
 * board the higher tiers are tried too.
 */
#include "autoplay/MergeSolver.h"

#include <algorithm>

namespace Autoplay {

namespace {
int TierOf(const std::vector<MergeType>& tiers, MergeType kind) {
    auto it = std::find(tiers.begin(), tiers.end(), kind);
    // A kind outside the sequence gets -1, which matches no tier asked for, so stones and empty
    // cells not listed there are never paired.
    return it == tiers.end() ? -1 : static_cast<int>(it - tiers.begin());
}

bool NextToStone(const std::vector<MergeType>& cells, int columns, int index) {
    const int c = index % columns, r = index / columns;
    const int rows = static_cast<int>(cells.size()) / columns;
    const int sides[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& s : sides) {
        const int x = c + s[0], y = r + s[1];
        if (x < 0 || y < 0 || x >= columns || y >= rows) continue;
        if (cells[y * columns + x] == MergeType::STONE) return true;
    }
    return false;
}

// The pair of one tier to merge, onto a cell beside a stone when there is one.
MergeMove PairOf(const std::vector<MergeType>& cells, int columns, const std::vector<MergeType>& tiers,
                 int tier) {
    std::vector<int> at;
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        if (TierOf(tiers, cells[i]) == tier) at.push_back(i);
    }
    if (at.size() < 2) return {};
    int onto = at[1];
    for (int i : at) {
        // The last match wins. With items at 2, 5 and 9 and a stone beside 5, onto becomes 5 and
        // from 2; with the stone beside 2, onto is 2 and from 5.
        if (NextToStone(cells, columns, i)) onto = i;
    }
    const int from = onto == at[0] ? at[1] : at[0];
    return {MergeMove::Kind::Merge, from, onto};
}
}  // namespace

MergeMove PickMergeMove(const std::vector<MergeType>& cells, int columns, const std::vector<MergeType>& tiers,
                        MergeType goal) {
    if (columns <= 0 || tiers.empty()) return {};
    const int goalTier = TierOf(tiers, goal);
    // With the goal at index 3 the first loop covers tiers 0 to 2. A goal not in the sequence
    // leaves out just the last tier.
    const int top = goalTier < 0 ? static_cast<int>(tiers.size()) - 1 : goalTier;
    for (int tier = 0; tier < top; ++tier) {
        MergeMove move = PairOf(cells, columns, tiers, tier);
        if (move.kind != MergeMove::Kind::None) return move;
    }
    if (std::find(cells.begin(), cells.end(), MergeType::EMPTY) != cells.end())
        return {MergeMove::Kind::TapBox};
    // A full board: any pair frees a cell.
    for (int tier = top; tier < static_cast<int>(tiers.size()); ++tier) {
        MergeMove move = PairOf(cells, columns, tiers, tier);
        if (move.kind != MergeMove::Kind::None) return move;
    }
    return {};
}

}  // namespace Autoplay
