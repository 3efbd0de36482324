#pragma once
// The ring that swells and fades around a candy as it joins the chain.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class SpriteRenderer;

namespace Dazzlet {

class Dot;

class DotTouchAnimation : public Component {
public:
    static constexpr float ANIMATION_TIME = 0.5f;

    Ref<SpriteRenderer> sprite;

    void Start() override;
    void OnDestroy() override;

    // Reacts only to its own piece, the parent object.
    void RunTouchAnimation(Dot* dot);
    void ResetStyle();
};

}  // namespace Dazzlet
