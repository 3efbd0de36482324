#pragma once
// The merge board's rules without a scene: a merge raises the piece it lands on by one tier and
// cracks the stones beside it, the box drops its tier into a random empty cell, and every goal made
// raises the box's tier by two. The content checker plays the week's merge goals on it.
#include <cstdint>
#include <random>
#include <vector>

#include "autoplay/MergeSolver.h"
#include "core/ContentEnums.h"

namespace Autoplay {

class MergeModel {
public:
    MergeModel(std::vector<MergeType> cells, int columns, std::vector<MergeType> tiers, int level,
               uint32_t seed);

    const std::vector<MergeType>& cells() const { return m_cells; }
    int level() const { return m_level; }

    // Plays moves picked by the solver until `goal` is made; the moves it took, or -1 when the
    // solver finds none or `bound` moves go by first.
    int Reach(MergeType goal, int bound);
    // One move; true when it made `goal`.
    bool Apply(const MergeMove& move, MergeType goal);

private:
    std::vector<MergeType> m_cells;
    int m_columns;
    std::vector<MergeType> m_tiers;
    int m_level;
    std::mt19937 m_engine;
};

}  // namespace Autoplay
