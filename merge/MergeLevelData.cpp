/*
 * Registers the layout's fields for loading, pulls board sizes back into range with a reported
 * problem, and lets code fill a layout directly.
 */
#include "merge/MergeLevelData.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "platform/core/Reflect.h"

using MergeEditor::MergeLevelData;

MAKEOVER_ASSET(MergeLevelData, Asset) {
    type.Field("types", &MergeLevelData::types)
        .Field("ROW", &MergeLevelData::ROW)
        .Field("COL", &MergeLevelData::COL);
}

namespace MergeEditor {

void MergeLevelData::CheckFields(std::vector<std::string>& problems) {
    for (auto [name, value] : {std::pair<const char*, int*>{"ROW", &ROW}, {"COL", &COL}}) {
        if (*value >= 1 && *value <= kMaxCells) continue;
        // A ROW of 0 becomes 1 and a COL of 20 becomes 16; only the size changes, types keeps its
        // entries.
        const int used = std::clamp(*value, 1, kMaxCells);
        problems.push_back(fmt::format("field '{}' is {}; a board has 1 to {} cells each way, so {} is used",
                                       name, *value, kMaxCells, used));
        *value = used;
    }
}

void MergeLevelData::SetData(const std::vector<Cell>& cells, int row, int col) {
    types = cells;
    ROW = row;
    COL = col;
}

}  // namespace MergeEditor
