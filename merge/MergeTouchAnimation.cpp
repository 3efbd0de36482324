/*
 * Restarts a grow-and-fade pair of tweens on this object whenever ConnectionSystem::DotConnected
 * names the piece it belongs to. Start subscribes and OnDestroy unsubscribes; in between, each
 * matching event resets the look, starts both tweens and lets the end of the fade reset it again.
 */
#include "merge/MergeTouchAnimation.h"

#include "merge/ConnectionSystem.h"
#include "merge/MergeItem.h"
#include "platform/core/Reflect.h"
#include "platform/render/RenderTweens.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "services/AudioManager.h"

using MergeGame::MergeTouchAnimation;

MAKEOVER_COMPONENT(MergeTouchAnimation, Component) {}

namespace MergeGame {

void MergeTouchAnimation::Start() {
    sprite = GetComponent<SpriteRenderer>();
    ConnectionSystem::DotConnected.SubscribeIfAbsent(this, &MergeTouchAnimation::RunTouchAnimation);
}

void MergeTouchAnimation::RunTouchAnimation(MergeItem* piece) {
    // Every ripple hears every piece; only its own piece's ripple plays.
    if (!piece || GetComponentInParent<MergeItem>() != piece) return;
    ResetStyle();
    // Tweens left from an earlier run would fight the new ones over scale and alpha.
    Tweens::Kill(gameObject());
    if (sprite) Tweens::Kill(sprite.Get());
    DOScale(transform(), vec3(2, 2, 1), ANIMATION_TIME);
    if (sprite) {
        // The fade may end after this component is gone, so the callback holds a Ref and tests it.
        Ref<MergeTouchAnimation> self(this);
        DOFade(sprite.Get(), 0.0f, ANIMATION_TIME).OnComplete([self] {
            if (self) self->ResetStyle();
        });
    }
    if (auto* audio = Dazzlet::AudioManager::Instance.Get())
        audio->Play(Dazzlet::AudioType::SELECT, 0.5f, false, 0.3f);
}

void MergeTouchAnimation::ResetStyle() {
    if (sprite) sprite->color.a = 1;
    transform()->SetLocalScale(vec3(1));
}

void MergeTouchAnimation::OnDestroy() {
    Tweens::Kill(gameObject());
    if (sprite) Tweens::Kill(sprite.Get());
    ConnectionSystem::DotConnected.Unsubscribe(this, &MergeTouchAnimation::RunTouchAnimation);
}

}  // namespace MergeGame
