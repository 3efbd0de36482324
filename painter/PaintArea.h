#pragma once
// The board of the level painter under the finger: a press paints the cell under it, a drag every
// cell it passes over, however fast it moves.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/input/PointerHandlers.h"

class LevelPainter;

class PaintArea : public Component, public PointerPressHandler, public DragHandler {
public:
    Ref<LevelPainter> painter;

    void OnPointerPress(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData&) override {}

private:
    // Paints along the segment in steps shorter than a cell.
    void PaintAlong(vec2 from, vec2 to);
    vec2 m_last{0};
};
