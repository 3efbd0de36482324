#pragma once
// Level painting tool: a ROW x COL array of painted cells, listed in the order of a level asset.
#include <memory>
#include <string>
#include <vector>

#include "candy/M3LevelData.h"
#include "platform/core/Core.h"

namespace Match3Editor {

class GridBoard : public Component {
public:
    int ROW = 0;
    int COL = 0;
    float SIZE = 0.5f;
    DotType cellType = DotType::EMPTY;
    std::vector<std::vector<Cell>> allCells;  // [x][y]
    std::string levelName;
    std::string SavePath;
    std::shared_ptr<M3LevelData> LevelToLoad;
    bool LockInspector = false;
    std::string LockMessage;

    // A fresh board of EMPTY cells centred on the tool's position.
    void Init();
    // y-major, index y * ROW + x.
    std::vector<Cell> GenerateTypes() const;
    void LoadLevel(const std::shared_ptr<M3LevelData>& level);
};

}  // namespace Match3Editor
