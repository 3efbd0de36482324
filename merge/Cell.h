#pragma once
// One board cell of an authored merge layout, as the level painter keeps it.
#include "core/ContentEnums.h"
#include "platform/core/Color.h"
#include "platform/core/Math.h"

namespace MergeEditor {

struct Cell {
    vec3 position{0};
    float size = 0;
    Color color = Color::Black();
    MergeType myType = MergeType::EMPTY;
    bool IsEndPos = false;  // painter's flag only

    void Init(const vec3& pos, float cellSize, MergeType type);
    // The painter's colour of the cell's kind.
    void ApplyColor();
};

}  // namespace MergeEditor
