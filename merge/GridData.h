#pragma once
// The merge board as saved: the kind of every piece in the grid's piece order
// (index = row * columns + column) and the tier counter at the time. No dimensions: it is laid over
// the grid's current size.
#include <string>
#include <string_view>
#include <vector>

#include "core/ContentEnums.h"

namespace MergeGame {

struct GridData {
    std::vector<MergeType> allItems;
    int level = 0;

    // Compact JSON, e.g. {"allItems":[2,0,1,3],"level":2}.
    std::string ToJson() const;
    // Reads the text; a missing field keeps its default. A text that does not parse gives the
    // empty record and one error line naming `what`; false then.
    static bool FromJson(std::string_view text, GridData& out, std::string_view what);
};

}  // namespace MergeGame
