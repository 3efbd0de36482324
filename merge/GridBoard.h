#pragma once
// The level painter: a ROW x COL array of cells around the painter's object, painted with
// `cellType` and turned into a layout's cell list.
#include <memory>
#include <string>
#include <vector>

#include "merge/Cell.h"
#include "merge/MergeLevelData.h"
#include "platform/core/Core.h"

namespace MergeEditor {

class GridBoard : public Component {
public:
    int ROW = 0;
    int COL = 0;
    float SIZE = 0.5f;
    MergeType cellType = MergeType::EMPTY;
    std::vector<std::vector<Cell>> allCells;  // [x][y]
    std::string levelName;
    std::string SavePath;
    std::shared_ptr<MergeLevelData> LevelToLoad;
    bool LockInspector = false;
    std::string LockMessage;

    // A fresh ROW x COL array of EMPTY cells centred on the painter.
    void Init();
    // Gives cell (x, y) the painted kind; outside the array nothing happens.
    void Paint(int x, int y);
    // The cells y-major (index y * ROW + x), the order of MergeLevelData::types.
    std::vector<Cell> GenerateTypes() const;
    // Fills a new array from the layout in that order, with the painter's own ROW and COL.
    void LoadLevel(const MergeLevelData& level);
};

}  // namespace MergeEditor
