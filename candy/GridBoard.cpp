#include "candy/GridBoard.h"

#include "platform/core/Reflect.h"

// Registered by its full name: the merge puzzle has a painting tool of the same name.
MAKEOVER_COMPONENT(Match3Editor::GridBoard, Component) {
    type.Field("ROW", &Match3Editor::GridBoard::ROW)
        .Field("COL", &Match3Editor::GridBoard::COL)
        .Field("SIZE", &Match3Editor::GridBoard::SIZE)
        .Field("cellType", &Match3Editor::GridBoard::cellType)
        .Field("levelName", &Match3Editor::GridBoard::levelName)
        .Field("SavePath", &Match3Editor::GridBoard::SavePath)
        .Field("LevelToLoad", &Match3Editor::GridBoard::LevelToLoad)
        .Field("LockInspector", &Match3Editor::GridBoard::LockInspector)
        .Field("LockMessage", &Match3Editor::GridBoard::LockMessage)
        .Method("Init", &Match3Editor::GridBoard::Init);
}

namespace Match3Editor {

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
