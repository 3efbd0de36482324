/*
 * Describes an authored candy board to the asset system and keeps its data usable. The
 * registrations name the fields of a cell and of a layout, CheckFields brings the board's size
 * into range, and SetData replaces a whole layout at once. A cell's colour is derived from its
 * kind, so it must be recomputed whenever the kind changes.
 */
#include "candy/M3LevelData.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "platform/core/Reflect.h"

MAKEOVER_RECORD(Match3Editor::Cell) {
    type.Field("position", &Match3Editor::Cell::position)
        .Field("size", &Match3Editor::Cell::size)
        .Field("color", &Match3Editor::Cell::color)
        .Field("myType", &Match3Editor::Cell::myType)
        .Field("IsEndPos", &Match3Editor::Cell::IsEndPos);
}

namespace Match3Editor {

MAKEOVER_ASSET(M3LevelData, Asset) {
    type.Field("types", &M3LevelData::types)
        .Field("ROW", &M3LevelData::ROW)
        .Field("COL", &M3LevelData::COL)
        .Field("Seed", &M3LevelData::Seed)
        .Field("ClosedChains", &M3LevelData::ClosedChains)
        .Field("Target", &M3LevelData::Target);
}

namespace {
// Turns 0 to 255 channels into 0 to 1, opaque: 255, 143, 12 becomes about 1, 0.56, 0.05.
Color Bytes(int r, int g, int b) {
    return Color(r / 255.0f, g / 255.0f, b / 255.0f, 1);
}
}  // namespace

void Cell::Init(const vec3& pos, float cellSize, DotType type) {
    position = pos;
    size = cellSize;
    myType = type;
    // Must come after myType is set, as the colour is chosen from it.
    ApplyColor();
}

void Cell::ApplyColor() {
    switch (myType) {
        case DotType::EMPTY:
            color = Color(0.75f, 0.75f, 0.75f, 1);
            break;
        case DotType::BLUE:
            color = Color(0, 0, 1, 1);
            break;
        case DotType::GREEN:
            color = Color(0, 1, 0, 1);
            break;
        case DotType::ORANGE:
            color = Bytes(255, 143, 12);
            break;
        case DotType::PINK:
            color = Bytes(255, 126, 170);
            break;
        case DotType::PURPLE:
            color = Bytes(204, 88, 252);
            break;
        case DotType::RED:
            color = Color(1, 0, 0, 1);
            break;
        case DotType::BREAKABLE:
            color = Bytes(183, 116, 77);
            break;
        case DotType::PIGGY:
            color = Bytes(255, 217, 217);
            break;
        case DotType::STONE:
            color = Color(0, 0, 0, 1);
            break;
        // An unlisted kind keeps the colour it had.
        default:
            break;
    }
}

// Corrects through pointers, so the asset itself changes: 0 becomes 1 and 20 becomes 16. The
// message is built first, while the old value is still there to report.
void M3LevelData::CheckFields(std::vector<std::string>& problems) {
    for (auto [name, value] : {std::pair<const char*, int*>{"ROW", &ROW}, {"COL", &COL}}) {
        if (*value >= 1 && *value <= kMaxCells) continue;
        const int used = std::clamp(*value, 1, kMaxCells);
        problems.push_back(fmt::format("field '{}' is {}; a board has 1 to {} cells each way, so {} is used",
                                       name, *value, kMaxCells, used));
        *value = used;
    }
}

// row is the count across and the stride of the index; the cells must already be in that order.
void M3LevelData::SetData(const std::vector<Cell>& newTypes, int row, int col) {
    types = newTypes;
    ROW = row;
    COL = col;
}

}  // namespace Match3Editor
