/*
 * Turns pointer positions into painted cells by sampling straight segments and asking the painter
 * which cell lies under each sample. A press is a segment of zero length, so taps and drags share
 * one path.
 */
#include "painter/PaintArea.h"

#include <algorithm>
#include <cmath>

#include "painter/LevelPainter.h"
#include "platform/core/Reflect.h"

MAKEOVER_COMPONENT(PaintArea, Component) {
    type.Field("painter", &PaintArea::painter);
}

namespace {
constexpr float kStepPixels = 4;  // well under a cell on any screen
}

void PaintArea::OnPointerPress(PointerEventData& e) {
    m_last = e.position;
    PaintAlong(e.position, e.position);
}

void PaintArea::OnBeginDrag(PointerEventData& e) {
    // Starts from the press position, so cells crossed before the drag was recognised are painted
    // too.
    PaintAlong(e.pressPosition, e.position);
    m_last = e.position;
}

void PaintArea::OnDrag(PointerEventData& e) {
    PaintAlong(m_last, e.position);
    m_last = e.position;
}

void PaintArea::PaintAlong(vec2 from, vec2 to) {
    if (!painter) return;
    const float length = glm::length(to - from);
    // At least one step keeps the division below defined for a press. A 10 pixel move gives
    // ceil(10 / 4) = 3 steps, so four samples including both ends.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / kStepPixels)));
    int lastX = -1, lastY = -1;
    for (int i = 0; i <= steps; ++i) {
        int x = 0, y = 0;
        if (!painter->CellAt(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)), x, y))
            continue;
        if (x == lastX && y == lastY) continue;
        painter->PaintCell(x, y);
        lastX = x;
        lastY = y;
    }
}
