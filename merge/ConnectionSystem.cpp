#include "merge/ConnectionSystem.h"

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

MergeType MergeChain::KindOf(const MergeItem& piece) {
    return piece.MergeType();
}

bool MergeChain::CanStart(const MergeItem& piece) {
    return piece.IsRealItem();
}

void ConnectionSystem::HandleNewDot(MergeItem* piece) {
    if (Offer(piece, false).step != ChainStep::Started) return;
    // From now on the player sees the dragged image in the indicator, not in the cell.
    if (MergeItemExtras* extras = piece->GetChildComponent()) {
        MergeGameManager* manager = MergeGameManager::Instance.Get();
        if (manager && manager->CurrentMergeItemIndicator)
            manager->CurrentMergeItemIndicator->sprite = extras->GetSprite();
        extras->SetInvisible();
    }
}

void ConnectionSystem::HandleOldDot(MergeItem* piece) {
    Leave(piece);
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
