#pragma once
// Picks the next move on the merge board: climb towards the goal from the lowest pair below it,
// tap the box for more when no such pair is left, and merge anything else only to free a cell.
#include <vector>

#include "core/ContentEnums.h"

namespace Autoplay {

struct MergeMove {
    enum class Kind { None, Merge, TapBox };
    Kind kind = Kind::None;
    int from = -1;  // board indices (row * columns + column)
    int onto = -1;
};

// `cells` holds every cell's kind; `tiers` is the board's tier list; `columns` lets a merge land
// next to a stone so that it breaks.
MergeMove PickMergeMove(const std::vector<MergeType>& cells, int columns, const std::vector<MergeType>& tiers,
                        MergeType goal);

}  // namespace Autoplay
