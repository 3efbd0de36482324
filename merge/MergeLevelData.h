#pragma once
// An authored merge board: the kind of every cell at level start, x fastest from the bottom row.
// ROW counts cells across (the grid's columns), COL cells upwards (its rows).
#include <string>
#include <vector>

#include "merge/Cell.h"
#include "platform/core/Asset.h"

namespace MergeEditor {

class MergeLevelData : public Asset {
public:
    std::vector<Cell> types;  // index = y * ROW + x
    int ROW = 0;
    int COL = 0;

    // Cells each way a board may have, as for the candy board.
    static constexpr int kMaxCells = 16;

    void SetData(const std::vector<Cell>& cells, int row, int col);
    void CheckFields(std::vector<std::string>& problems) override;
};

}  // namespace MergeEditor
