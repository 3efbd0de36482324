#include "merge/GridBoard.h"

#include <algorithm>

#include "platform/core/Reflect.h"

// Named in full: the candy board has a painter of the same short name.
MAKEOVER_COMPONENT(MergeEditor::GridBoard, Component) {
    using MergeEditor::GridBoard;
    type.Field("ROW", &GridBoard::ROW)
        .Field("COL", &GridBoard::COL)
        .Field("SIZE", &GridBoard::SIZE)
        .Field("cellType", &GridBoard::cellType)
        .Field("levelName", &GridBoard::levelName)
        .Field("SavePath", &GridBoard::SavePath)
        .Field("LevelToLoad", &GridBoard::LevelToLoad)
        .Field("LockInspector", &GridBoard::LockInspector)
        .Field("LockMessage", &GridBoard::LockMessage)
        .Method("Init", &GridBoard::Init);
}

namespace MergeEditor {

namespace {
vec3 CellPosition(const GridBoard& board, int x, int y) {
    vec3 origin = board.transform()->position();
    float size = board.SIZE;
    return {origin.x + size * x - size * board.ROW * 0.5f,
            origin.y + size * 0.5f + size * y - size * board.COL * 0.5f, 0};
}
}  // namespace

void GridBoard::Init() {
    allCells.assign(static_cast<size_t>(std::max(ROW, 0)),
                    std::vector<Cell>(static_cast<size_t>(std::max(COL, 0))));
    for (int x = 0; x < ROW; ++x) {
        for (int y = 0; y < COL; ++y) allCells[x][y].Init(CellPosition(*this, x, y), SIZE, MergeType::EMPTY);
    }
    levelName.clear();
    LevelToLoad.reset();
    LockInspector = false;
}

void GridBoard::Paint(int x, int y) {
    if (x < 0 || y < 0 || x >= static_cast<int>(allCells.size())) return;
    auto& column = allCells[x];
    if (y >= static_cast<int>(column.size())) return;
    column[y].myType = cellType;
    column[y].ApplyColor();
}

std::vector<Cell> GridBoard::GenerateTypes() const {
    std::vector<Cell> out;
    for (int y = 0; y < COL; ++y) {
        for (int x = 0; x < ROW; ++x) {
            if (x < static_cast<int>(allCells.size()) && y < static_cast<int>(allCells[x].size()))
                out.push_back(allCells[x][y]);
        }
    }
    return out;
}

void GridBoard::LoadLevel(const MergeLevelData& level) {
    Init();
    for (int y = 0; y < COL; ++y) {
        for (int x = 0; x < ROW; ++x) {
            size_t i = static_cast<size_t>(y) * ROW + x;
            // A layout shorter than the painter's array leaves the rest empty.
            if (i < level.types.size()) allCells[x][y] = level.types[i];
        }
    }
}

}  // namespace MergeEditor
