/*
 * Passes pointer events on one piece to static events shared by all pieces, gated by the shared
 * hasSelection flag. A press opens the drag and selects its own piece, enter and leave report
 * pieces while it lasts, and release closes it.
 */
#include "merge/MergeTouchIO.h"

#include "merge/MergeGameManager.h"
#include "merge/MergeItem.h"
#include "platform/core/Reflect.h"

using MergeGame::MergeTouchIO;

MAKEOVER_COMPONENT(MergeTouchIO, Component) {}

namespace MergeGame {

namespace {
// While the manager seizes input, every pointer event on a piece is ignored.
bool InputSeized() {
    MergeGameManager* manager = MergeGameManager::Instance.Get();
    return manager && manager->seizeInput;
}
}  // namespace

MergeItem* MergeTouchIO::Item() {
    // Also covers a call made before Start has run.
    if (!_mergeItem) _mergeItem = GetComponent<MergeItem>();
    return _mergeItem.Get();
}

void MergeTouchIO::Start() {
    _mergeItem = GetComponent<MergeItem>();
}

void MergeTouchIO::OnPointerPress(PointerEventData& e) {
    if (InputSeized()) return;
    // With nobody listening to DotSelected no drag starts, and the flag stays false.
    if (hasSelection || !DotSelected.HasSubscribers()) return;
    hasSelection = true;
    SelectionStarted.Invoke(Item());
    // The flag must already be set, or OnPointerEnter would drop this first piece.
    OnPointerEnter(e);
}

void MergeTouchIO::OnPointerEnter(PointerEventData&) {
    if (InputSeized()) return;
    if (hasSelection) DotSelected.Invoke(Item());
}

void MergeTouchIO::OnPointerLeave(PointerEventData&) {
    if (InputSeized()) return;
    if (hasSelection) DotUnselected.Invoke(Item());
}

void MergeTouchIO::OnPointerRelease(PointerEventData&) {
    if (InputSeized()) return;
    if (!hasSelection) return;
    hasSelection = false;
    SelectionEnded.Invoke();
}

}  // namespace MergeGame
