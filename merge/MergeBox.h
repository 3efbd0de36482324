#pragma once
// The tap on the merge box beside the board: asks the grid for one new piece.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/input/PointerHandlers.h"

namespace MergeGame {

class MergeGrid;

class MergeBox : public Component, public PointerPressHandler {
public:
    Ref<MergeGrid> grid;

    void OnPointerPress(PointerEventData& e) override;
};

}  // namespace MergeGame
