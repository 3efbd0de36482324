/*
 * Applies merge and box moves to a flat array of cells, row by row. Reach asks the solver for a
 * move, hands it to Apply, and repeats until the goal is made or the bound is hit. Cells, box
 * level and random engine carry over from one call to the next, so successive goals continue on
 * the same board.
 */
#include "autoplay/MergeModel.h"

#include <algorithm>
#include <cstdlib>

namespace Autoplay {

MergeModel::MergeModel(std::vector<MergeType> cells, int columns, std::vector<MergeType> tiers, int level,
                       uint32_t seed)
    : m_cells(std::move(cells)),
      m_columns(columns),
      m_tiers(std::move(tiers)),
      m_level(level),
      m_engine(seed) {}

bool MergeModel::Apply(const MergeMove& move, MergeType goal) {
    const int n = static_cast<int>(m_cells.size());
    if (move.kind == MergeMove::Kind::TapBox) {
        std::vector<int> empty;
        for (int i = 0; i < n; ++i) {
            if (m_cells[static_cast<size_t>(i)] == MergeType::EMPTY) empty.push_back(i);
        }
        if (empty.empty() || m_tiers.empty()) return false;
        const int at = empty[std::uniform_int_distribution<size_t>(0, empty.size() - 1)(m_engine)];
        const int top = static_cast<int>(m_tiers.size()) - 1;
        // The level may grow past the list and is clamped here: with 5 tiers, level 6 drops the
        // tier at index 4.
        m_cells[static_cast<size_t>(at)] = m_tiers[static_cast<size_t>(std::clamp(m_level, 0, top))];
        // A dropped piece never counts as making the goal, even when it is of that kind.
        return false;
    }
    if (move.kind != MergeMove::Kind::Merge || move.from < 0 || move.onto < 0 || move.from >= n ||
        move.onto >= n)
        return false;
    const MergeType kind = m_cells[static_cast<size_t>(move.onto)];
    auto at = std::find(m_tiers.begin(), m_tiers.end(), kind);
    long tier = at == m_tiers.end() ? -1 : at - m_tiers.begin();
    // The top tier stays as it is, and a kind outside the list goes from -1 to 0, the first tier.
    if (tier < static_cast<long>(m_tiers.size()) - 1) ++tier;
    const MergeType merged = m_tiers.empty() ? kind : m_tiers[static_cast<size_t>(tier)];
    m_cells[static_cast<size_t>(move.from)] = MergeType::EMPTY;
    m_cells[static_cast<size_t>(move.onto)] = merged;
    const int c = move.onto % m_columns, r = move.onto / m_columns;
    for (int i = 0; i < n; ++i) {
        if (m_cells[static_cast<size_t>(i)] != MergeType::STONE) continue;
        // Sides only: with 5 columns, landing on cell 7 clears stones at 2, 6, 8 and 12.
        if (std::abs(i % m_columns - c) + std::abs(i / m_columns - r) == 1)
            m_cells[static_cast<size_t>(i)] = MergeType::EMPTY;
    }
    if (merged != goal) return false;
    m_level += 2;
    return true;
}

int MergeModel::Reach(MergeType goal, int bound) {
    for (int moves = 1; moves <= bound; ++moves) {
        const MergeMove move = PickMergeMove(m_cells, m_columns, m_tiers, goal);
        // Moves already played stay on the board when this gives up.
        if (move.kind == MergeMove::Kind::None) return -1;
        if (Apply(move, goal)) return moves;
    }
    return -1;
}

}  // namespace Autoplay
