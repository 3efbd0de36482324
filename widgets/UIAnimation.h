#pragma once
// A punch of scale (and optionally rotation) when its button is pressed.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"

class UIAnimation : public Component {
public:
    bool autoAddEventToButton = true;
    bool customTransform = false;
    Ref<Transform> _transform;  // animated instead of this object when customTransform
    float scaleMultiplier = 0.1f;
    float duration = 0.2f;
    bool punchRotation = false;
    float rotAmount = 15;  // degrees about the screen axis
    float rotDuration = 0.2f;
    Tween punchTween;
    Tween punchRotTween;

    void Start() override;
    void OnDestroy() override;

    void ScaleAnimation();
};
