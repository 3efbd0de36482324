/*
 * Plays a half-second swell and fade on its own object when the chain system announces a connected
 * piece and that piece is the object's parent. Scale and alpha are reset before each run and again
 * when the fade completes, so a run that was cut short leaves nothing behind for the next.
 */
#include "candy/DotTouchAnimation.h"

#include "candy/ConnectionSystem.h"
#include "candy/Dot.h"
#include "platform/core/Reflect.h"
#include "platform/render/RenderTweens.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "services/AudioManager.h"

namespace Dazzlet {

MAKEOVER_COMPONENT(DotTouchAnimation, Component) {}

void DotTouchAnimation::Start() {
    sprite = GetComponent<SpriteRenderer>();
    ConnectionSystem::DotConnected.SubscribeIfAbsent(this, &DotTouchAnimation::RunTouchAnimation);
}

void DotTouchAnimation::OnDestroy() {
    Tweens::Kill(transform());
    if (sprite) Tweens::Kill(sprite.Get());
    ConnectionSystem::DotConnected.Unsubscribe(this, &DotTouchAnimation::RunTouchAnimation);
}

void DotTouchAnimation::RunTouchAnimation(Dot* dot) {
    Transform* parent = transform()->parent();
    // DotConnected reaches each subscribed ring whichever piece joined, so this check lets just
    // the ring under that piece run.
    if (!dot || !parent || parent->gameObject() != dot->gameObject()) return;
    ResetStyle();
    // Its scale and its ring's fade: a candy that rejoins the chain starts the ring afresh.
    Tweens::Kill(gameObject());
    DOScale(transform(), vec3(2, 2, 1), ANIMATION_TIME);
    if (sprite) DOFade(sprite.Get(), 0, ANIMATION_TIME).OnComplete([this] { ResetStyle(); });
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->Play(AudioType::SELECT, 0.5f, false, 0.3f);
}

void DotTouchAnimation::ResetStyle() {
    if (sprite) sprite->color = sprite->color.WithAlpha(1);
    transform()->SetLocalScale(vec3(1));
}

}  // namespace Dazzlet
