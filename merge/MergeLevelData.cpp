#include "merge/MergeLevelData.h"

#include "platform/core/Reflect.h"

using MergeEditor::MergeLevelData;

MAKEOVER_ASSET(MergeLevelData, Asset) {
    type.Field("types", &MergeLevelData::types)
        .Field("ROW", &MergeLevelData::ROW)
        .Field("COL", &MergeLevelData::COL);
}

namespace MergeEditor {

void MergeLevelData::SetData(const std::vector<Cell>& cells, int row, int col) {
    types = cells;
    ROW = row;
    COL = col;
}

}  // namespace MergeEditor
