/*
 * Forwards a press on the box to its grid, and ignores the press when no grid is set.
 */
#include "merge/MergeBox.h"

#include "merge/MergeGrid.h"
#include "platform/core/Reflect.h"

using MergeGame::MergeBox;

MAKEOVER_COMPONENT(MergeBox, Component) {
    type.Field("grid", &MergeBox::grid);
}

namespace MergeGame {

void MergeBox::OnPointerPress(PointerEventData&) {
    if (grid) grid->FindEmptyCellAndFill();
}

}  // namespace MergeGame
