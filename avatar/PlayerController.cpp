/*
 * Dresses the avatar and drives her animations. A single-item update changes both what is shown
 * and CurrentItemData, while a whole-record update changes only what is shown; the store is
 * written when SaveData runs. Reactions and the kiss go through AnimationPlay, which notes the
 * type, sends her back to rest, sets the layer weight and then fires the trigger. Delayed
 * reactions hold a Ref to the controller and test it before use.
 */
#include "avatar/PlayerController.h"

#include "core/ItemTypeHelper.h"
#include "platform/anim/Animator.h"
#include "platform/core/Reflect.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "services/DelayAction.h"

// The cast picks the overload without arguments, which replays CurrentAnimationType; the bare name
// would be ambiguous.
MAKEOVER_COMPONENT(PlayerController, Component) {
    type.Field("ItemController", &PlayerController::ItemController)
        .Field("Animator", &PlayerController::Animator)
        .Field("CurrentAnimationType", &PlayerController::CurrentAnimationType)
        .Field("m_fullBodyParticle", &PlayerController::m_fullBodyParticle)
        .Field("m_HeartExplosion", &PlayerController::m_HeartExplosion)
        .Field("m_CryParticle", &PlayerController::m_CryParticle)
        .Field("m_bubbleParticle", &PlayerController::m_bubbleParticle)
        .Field("playerPosition", &PlayerController::playerPosition)
        .Field("playerRotation", &PlayerController::playerRotation)
        .Field("m_brushAnimator", &PlayerController::m_brushAnimator)
        .Method("AnimationPlay", static_cast<void (PlayerController::*)()>(&PlayerController::AnimationPlay))
        .Method("OnPlayerKiss", &PlayerController::OnPlayerKiss)
        .Method("OnPlayerKissEnd", &PlayerController::OnPlayerKissEnd)
        .Method("PlayBrushAnimation", &PlayerController::PlayBrushAnimation);
}

::PlayerItemData PlayerController::PlayerItemData() const {
    // The leading :: is needed: inside the class, PlayerItemData names this method and hides the
    // type.
    return ::PlayerItemData::Load();
}

void PlayerController::SetPlayerItemData(const ::PlayerItemData& record) {
    ::PlayerItemData::Save(record);
}

void PlayerController::SaveData() {
    // Stored before the event fires, so a listener that calls PlayerItemData() reads the new
    // record.
    SetPlayerItemData(CurrentItemData);
    OnItemSave.Invoke();
}

void PlayerController::UpdateItem(ItemType itemType, int index) {
    if (ItemController) ItemController->UpdateItem(itemType, index);
    // Recorded even without an ItemController, so the choice can still be saved.
    CurrentItemData.SetData(itemType, index);
}

// Walks the player item types and shows each stored index. CurrentItemData is left alone, so a
// later SaveData writes what it held before.
void PlayerController::UpdateItem(const ::PlayerItemData* itemData) {
    if (!itemData || !ItemController) return;
    for (ItemType type : ItemTypeHelper::GetItemTypes(true))
        ItemController->UpdateItem(type, itemData->GetData(type));
}

void PlayerController::AnimationPlay(AnimationType animationType) {
    CurrentAnimationType = animationType;
    ResetPosition(animationType == AnimationType::IDLE_MOVE);
    SetLayerWeight(animationType);
    if (Animator) Animator->SetTrigger(ToString(animationType));
}

void PlayerController::ResetPosition(bool isOffsetRoted) {
    // The turn is kept: every later reset faces the same way.
    if (isOffsetRoted) playerRotation.y = 155;
    Tweens::Kill(gameObject());
    // Turn and move share a delay of 1 and a duration of 1, so they run side by side and end 2
    // after the latest call.
    RotateLocalTo(transform(), playerRotation, 1).SetDelay(1);
    MoveLocalTo(transform(), playerPosition, 1).SetDelay(1);
}

// Bubbles start at once; the rest waits for delayTime. For FACE with delayTime 0.5, EXCITED plays
// at 0.5 and HAPPY at 2.5. NONE does nothing.
void PlayerController::PlayerAnimation(ItemType itemType, float delayTime, bool isCompleted) {
    if (itemType == ItemType::NONE) return;
    if (itemType == ItemType::FACE_CLEAR && m_bubbleParticle) m_bubbleParticle->Play();
    Ref<PlayerController> self(this);
    DelayAction::Invoke(
        [self, itemType, isCompleted] {
            if (!self) return;
            if (itemType == ItemType::FACE || itemType == ItemType::HAIR ||
                itemType == ItemType::FACE_CLEAR) {
                self->AnimationPlay(AnimationType::EXCITED);
                DelayAction::Invoke(
                    [self, isCompleted] {
                        if (!self) return;
                        self->AnimationPlay(AnimationType::HAPPY);
                        // Follows HAPPY in the same call, so CurrentAnimationType ends as
                        // IDLE_MOVE and the resting turn becomes 155.
                        if (isCompleted) self->AnimationPlay(AnimationType::IDLE_MOVE);
                    },
                    2);
            } else if (!ItemTypeHelper::IsPlayerType(itemType)) {
                self->AnimationPlay(AnimationType::LOOK_ROOM);
            } else {
                self->AnimationPlay(AnimationType::LOOK_AROUND);
                if (self->m_fullBodyParticle) self->m_fullBodyParticle->Play();
            }
        },
        delayTime);
}

// Runs on every AnimationPlay, so the first ordinary reaction after a kiss or dance brings layer 1
// back without a separate restore.
void PlayerController::SetLayerWeight(AnimationType animationType) {
    if (!Animator) return;
    const bool fullBody =
        animationType == AnimationType::KISS || animationType == AnimationType::SALSA_DANCING ||
        animationType == AnimationType::RUMBA_DANCING || animationType == AnimationType::HIPHOP_DANCING ||
        animationType == AnimationType::SILLY_DANCING;
    Animator->SetLayerWeight(1, fullBody ? 0.0f : 1.0f);
}

void PlayerController::KissAnimationPlay(std::function<void()> action) {
    AnimationPlay(AnimationType::KISS);
    // Replaced on every call: a kiss without an action clears the earlier one, and OnPlayerKissEnd
    // then does nothing.
    onKissAction = std::move(action);
}

void PlayerController::OnPlayerKiss() {
    if (m_HeartExplosion) m_HeartExplosion->Play();
}

void PlayerController::OnPlayerKissEnd() {
    if (onKissAction) onKissAction();
}

void PlayerController::PlayCryParticle(bool state) {
    if (!m_CryParticle) return;
    if (state) {
        m_CryParticle->Play();
    } else {
        m_CryParticle->Stop();
    }
}

void PlayerController::PlayBrushAnimation() {
    if (m_brushAnimator) m_brushAnimator->SetTrigger("Clean");
}
