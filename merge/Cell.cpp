/*
 * Sets up a cell of an authored layout, derives its display colour from its kind and registers its
 * fields by name.
 */
#include "merge/Cell.h"

#include "platform/core/Reflect.h"

MAKEOVER_RECORD(MergeEditor::Cell) {
    type.Field("position", &MergeEditor::Cell::position)
        .Field("size", &MergeEditor::Cell::size)
        .Field("color", &MergeEditor::Cell::color)
        .Field("myType", &MergeEditor::Cell::myType)
        .Field("IsEndPos", &MergeEditor::Cell::IsEndPos);
}

namespace MergeEditor {

void Cell::Init(const vec3& pos, float cellSize, MergeType type) {
    position = pos;
    size = cellSize;
    myType = type;
    // Must follow the assignment of myType, because the colour is picked from it.
    ApplyColor();
}

void Cell::ApplyColor() {
    switch (myType) {
        case MergeType::STONE:
            color = Color(0, 0, 0, 1);
            break;
        case MergeType::EMPTY:
            color = Color(0.75f, 0.75f, 0.75f, 1);
            break;
        // Kinds other than stone and empty share one purple, so the colour does not tell items
        // apart.
        default:
            color = Color::Bytes(204, 88, 252, 255);
            break;
    }
}

}  // namespace MergeEditor
