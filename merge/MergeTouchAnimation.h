#pragma once
// The ripple under a piece: it swells and fades, with a soft click, when its piece joins a drag.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class SpriteRenderer;

namespace MergeGame {

class MergeItem;

class MergeTouchAnimation : public Component {
public:
    static constexpr float ANIMATION_TIME = 0.5f;

    Ref<SpriteRenderer> sprite;  // the ripple image on this object

    void RunTouchAnimation(MergeItem* piece);
    void ResetStyle();

    void Start() override;
    void OnDestroy() override;
};

}  // namespace MergeGame
