#include "candy/GridBoard.h"

#include "platform/core/Reflect.h"

namespace Match3Editor {

MAKEOVER_COMPONENT(GridBoard, Component) {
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

void GridBoard::Init() {
    const vec3 board = transform()->position();
    allCells.assign(static_cast<size_t>(std::max(ROW, 0)),
                    std::vector<Cell>(static_cast<size_t>(std::max(COL, 0))));
    for (int x = 0; x < ROW; ++x) {
        for (int y = 0; y < COL; ++y) {
            vec3 p(board.x + SIZE * x - SIZE * ROW * 0.5f,
                   board.y + SIZE * 0.5f + SIZE * y - SIZE * COL * 0.5f, board.z);
            allCells[static_cast<size_t>(x)][static_cast<size_t>(y)].Init(p, SIZE, DotType::EMPTY);
        }
    }
    levelName.clear();
    LevelToLoad.reset();
    LockInspector = false;
}

std::vector<Cell> GridBoard::GenerateTypes() const {
    std::vector<Cell> out;
    for (int y = 0; y < COL; ++y) {
        for (int x = 0; x < ROW; ++x) {
            if (static_cast<size_t>(x) < allCells.size() && static_cast<size_t>(y) < allCells[x].size()) {
                out.push_back(allCells[static_cast<size_t>(x)][static_cast<size_t>(y)]);
            }
        }
    }
    return out;
}

void GridBoard::LoadLevel(const std::shared_ptr<M3LevelData>& level) {
    if (!level) return;
    allCells.assign(static_cast<size_t>(std::max(ROW, 0)),
                    std::vector<Cell>(static_cast<size_t>(std::max(COL, 0))));
    for (int y = 0; y < COL; ++y) {
        for (int x = 0; x < ROW; ++x) {
            const size_t index = static_cast<size_t>(y * ROW + x);
            // A level painted smaller than the tool leaves the rest as fresh cells.
            if (index < level->types.size())
                allCells[static_cast<size_t>(x)][static_cast<size_t>(y)] = level->types[index];
        }
    }
}

}  // namespace Match3Editor
