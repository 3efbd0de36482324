#pragma once
// The ring that swells and fades around a puzzle piece as it joins a drag, with a soft click. Both
// boards use it through a thin type of their own (Dazzlet::DotTouchAnimation,
// MergeGame::MergeTouchAnimation): `Piece` is the board's piece, `Chain` the component whose
// static DotConnected event names each piece as it joins. The ring is a child of its piece's object.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderTweens.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "services/AudioManager.h"

template <class Piece, class Chain>
class PieceTouchAnimation : public Component {
public:
    static constexpr float ANIMATION_TIME = 0.5f;

    Ref<SpriteRenderer> sprite;  // the ring's image on this object

    void Start() override {
        sprite = GetComponent<SpriteRenderer>();
        Chain::DotConnected.SubscribeIfAbsent(this, &PieceTouchAnimation::RunTouchAnimation);
    }

    void OnDestroy() override {
        KillTweens();
        Chain::DotConnected.Unsubscribe(this, &PieceTouchAnimation::RunTouchAnimation);
    }

    // Every ring hears every piece; only its own piece's ring plays, afresh when it joins again.
    void RunTouchAnimation(Piece* piece) {
        if (!piece || GetComponentInParent<Piece>() != piece) return;
        KillTweens();
        ResetStyle();
        ScaleTo(transform(), vec3(2, 2, 1), ANIMATION_TIME);
        if (sprite) {
            Ref<PieceTouchAnimation> self(this);
            FadeTo(sprite.Get(), 0.0f, ANIMATION_TIME).OnComplete([self] {
                if (self) self->ResetStyle();
            });
        }
        if (auto* audio = Dazzlet::AudioManager::Instance.Get())
            audio->Play(Dazzlet::AudioType::SELECT, 0.5f, false, 0.3f);
    }

    void ResetStyle() {
        if (sprite) sprite->color.a = 1;
        transform()->SetLocalScale(vec3(1));
    }

private:
    // The swell is on the transform and the fade on the image: a ring restarted mid-way must not
    // be reset by its last fade's end.
    void KillTweens() {
        Tweens::Kill(transform());
        if (sprite) Tweens::Kill(sprite.Get());
    }
};
