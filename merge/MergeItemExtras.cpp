/*
 * Drives the look of one piece by switching its image, outline and glow and by tweening scale and
 * alpha. Dimming pairs a scale tween on this object with a fade on the image, and restoring runs
 * both back to InitialScale and full alpha. The image, outline and glow are each tested before
 * use, and the tweens are killed when the object is disabled or destroyed.
 */
#include "merge/MergeItemExtras.h"

#include "platform/core/Reflect.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderTweens.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

using MergeGame::MergeItemExtras;

MAKEOVER_COMPONENT(MergeItemExtras, Component) {
    type.Field("MainSprite", &MergeItemExtras::MainSprite)
        .Field("outLine", &MergeItemExtras::outLine)
        .Optional()  // obstacles are never selected, so have no outline or glow
        .Field("Glow", &MergeItemExtras::Glow)
        .Optional()
        .Field("color", &MergeItemExtras::color)
        .Field("InitialScale", &MergeItemExtras::InitialScale);
}

namespace MergeGame {

namespace {
constexpr float kDimTime = 0.25f;
constexpr float kDimAlpha = 0.5f;
// A factor on InitialScale and not on the current scale, so repeated Shrink calls do not add up:
// an InitialScale of 1 gives 0.9 each time.
constexpr float kShrink = 0.9f;
}  // namespace

std::shared_ptr<Sprite> MergeItemExtras::GetSprite() const {
    return MainSprite ? MainSprite->sprite : nullptr;
}

void MergeItemExtras::SetOutline(bool state) {
    if (outLine) outLine->SetActive(state);
    if (Glow) {
        Glow->gameObject()->SetActive(state);
        if (state) Glow->Play();
    }
}

// Steps from whatever order the image has now, so every call needs one DecreamentSortingOrder to
// bring the image back to its layer.
void MergeItemExtras::IncreamentSortingOrder() {
    if (MainSprite) ++MainSprite->sortingOrder;
}

void MergeItemExtras::DecreamentSortingOrder() {
    if (MainSprite) --MainSprite->sortingOrder;
}

void MergeItemExtras::Shrink() {
    ScaleTo(transform(), InitialScale * kShrink, kDimTime);
}

void MergeItemExtras::UnShrink() {
    ScaleTo(transform(), InitialScale, kDimTime);
}

void MergeItemExtras::SetInvisible() {
    if (MainSprite) MainSprite->SetEnabled(false);
}

void MergeItemExtras::SetVisible() {
    if (MainSprite) MainSprite->SetEnabled(true);
}

void MergeItemExtras::Disable() {
    Shrink();
    if (MainSprite) FadeTo(MainSprite.Get(), kDimAlpha, kDimTime);
}

void MergeItemExtras::Enable() {
    if (MainSprite) FadeTo(MainSprite.Get(), 1.0f, kDimTime);
    UnShrink();
}

void MergeItemExtras::OnDisable() {
    KillTweens();
}

void MergeItemExtras::OnDestroy() {
    KillTweens();
}

void MergeItemExtras::KillTweens() {
    // A kill walks every running tween; the object's own kill already takes its picture's.
    Tweens::Kill(gameObject());
    if (MainSprite && MainSprite->gameObject() != gameObject()) Tweens::Kill(MainSprite.Get());
}

}  // namespace MergeGame
