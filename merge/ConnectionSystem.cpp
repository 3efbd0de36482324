/*
 * Turns the touch events of a merge drag into a chain of at most two pieces and moves the floating
 * image with the pointer. Start subscribes to the selected and unselected events and OnDestroy
 * drops both subscriptions. The first accepted piece fixes the kind for the drag, and later pieces
 * come and go as its target. Update only reads the chain, to know whether a drag is running.
 */
#include "merge/ConnectionSystem.h"

#include <algorithm>

#include "merge/MergeGameManager.h"
#include "merge/MergeItem.h"
#include "merge/MergeTouchIO.h"
#include "platform/core/Reflect.h"
#include "platform/input/PointerInput.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

// Named in full: the candy board has a chain tracker of the same short name.
MAKEOVER_COMPONENT(MergeGame::ConnectionSystem, Component) {}

namespace MergeGame {

bool ConnectionSystem::Contains(const MergeItem* piece) const {
    return std::any_of(activeConnections.begin(), activeConnections.end(),
                       [piece](const Ref<MergeItem>& r) { return r.Get() == piece; });
}

// An empty chain accepts only a real item, which becomes the dragged piece. After that a piece
// must match the kind of the first one and not be in the chain yet.
void ConnectionSystem::HandleNewDot(MergeItem* piece) {
    if (!piece) return;
    if (!activeConnections.empty()) {
        MergeItem* first = activeConnections[0].Get();
        // Contains also turns away the dragged piece itself when the pointer comes back over it,
        // so a piece is never its own target.
        if (!first || piece->MergeType() != first->MergeType() || Contains(piece)) return;
    } else {
        if (!piece->IsRealItem()) return;
        currentType = piece->MergeType();
        // From now on the player sees the dragged image in the indicator, not in the cell.
        if (MergeItemExtras* extras = piece->GetChildComponent()) {
            MergeGameManager* manager = MergeGameManager::Instance.Get();
            if (manager && manager->CurrentMergeItemIndicator)
                manager->CurrentMergeItemIndicator->sprite = extras->GetSprite();
            extras->SetInvisible();
        }
    }
    // A new target replaces the old one: with A dragged over B, selecting C turns [A, B] into [A,
    // C].
    if (activeConnections.size() > 1) activeConnections.erase(activeConnections.begin() + 1);
    activeConnections.emplace_back(piece);
    DotConnected.Invoke(piece);
}

void ConnectionSystem::HandleOldDot(MergeItem* piece) {
    // The dragged piece stays at index 0 when the pointer leaves it; only a target can be dropped
    // here.
    if (activeConnections.size() <= 1 || activeConnections[0].Get() == piece) return;
    auto it = std::find_if(activeConnections.begin() + 1, activeConnections.end(),
                           [piece](const Ref<MergeItem>& r) { return r.Get() == piece; });
    if (it != activeConnections.end()) activeConnections.erase(it);
}

void ConnectionSystem::Start() {
    MergeTouchIO::DotSelected.SubscribeIfAbsent(this, &ConnectionSystem::HandleNewDot);
    MergeTouchIO::DotUnselected.SubscribeIfAbsent(this, &ConnectionSystem::HandleOldDot);
    MergeGameManager* manager = MergeGameManager::Instance.Get();
    if (manager && manager->CurrentMergeItemIndicator)
        CurrentItemIndicator = manager->CurrentMergeItemIndicator->transform();
}

void ConnectionSystem::Update() {
    if (activeConnections.empty() || !PointerInput::PrimaryHeld() || !CurrentItemIndicator) return;
    MergeGameManager* manager = MergeGameManager::Instance.Get();
    Camera* camera = manager ? manager->RenderCam.Get() : nullptr;
    if (!camera) return;
    // The screen point at the depth of the board's plane (z 0) from a camera looking along +z.
    const vec3 screen(PointerInput::MousePosition(), -camera->transform()->position().z);
    // With the camera at z -10 the depth passed is 10, which reaches the board's plane.
    const vec3 world = camera->ScreenToWorldPoint(screen);
    CurrentItemIndicator->SetPosition(vec3(world.x, world.y, 0));
}

void ConnectionSystem::OnDestroy() {
    MergeTouchIO::DotSelected.Unsubscribe(this, &ConnectionSystem::HandleNewDot);
    MergeTouchIO::DotUnselected.Unsubscribe(this, &ConnectionSystem::HandleOldDot);
}

}  // namespace MergeGame
