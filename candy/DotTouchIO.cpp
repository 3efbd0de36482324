#include "candy/DotTouchIO.h"

#include "candy/Dot.h"
#include "candy/MatchGameManager.h"
#include "platform/core/Reflect.h"

namespace Dazzlet {

MAKEOVER_COMPONENT(DotTouchIO, Component) {}

namespace {
bool InputSeized() {
    MatchGameManager* manager = MatchGameManager::Instance.Get();
    return manager && manager->InputSeized();
}
}  // namespace

void DotTouchIO::Start() {
    dot = GetComponent<Dot>();
}

Dot* DotTouchIO::Piece() {
    if (!dot) dot = GetComponent<Dot>();
    return dot.Get();
}

void DotTouchIO::OnPointerPress(PointerEventData&) {
    if (InputSeized()) return;
    if (hasSelection || !DotSelected.HasSubscribers()) return;
    hasSelection = true;
    SelectionStarted.Invoke(Piece());
    // The pressed piece is offered to the chain at once.
    Enter();
}

void DotTouchIO::OnPointerEnter(PointerEventData&) {
    if (InputSeized()) return;
    Enter();
}

void DotTouchIO::Enter() {
    if (hasSelection && DotSelected.HasSubscribers()) DotSelected.Invoke(Piece());
}

void DotTouchIO::OnPointerRelease(PointerEventData&) {
    if (InputSeized()) return;
    if (!hasSelection) return;
    hasSelection = false;
    SelectionEnded.Invoke();
}

}  // namespace Dazzlet
