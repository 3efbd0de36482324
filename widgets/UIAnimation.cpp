/*
 * Plays a short punch on a transform, by default its own, when the button on the same object is
 * clicked or ScaleAnimation is called. Start does the hookup, and the two stored tweens let a new
 * press finish the previous one and let OnDestroy stop both.
 */
#include "widgets/UIAnimation.h"

#include "platform/core/Reflect.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Button.h"

MAKEOVER_COMPONENT(UIAnimation, Component) {
    type.Field("autoAddEventToButton", &UIAnimation::autoAddEventToButton)
        .Field("customTransform", &UIAnimation::customTransform)
        .Field("_transform", &UIAnimation::_transform)
        .Optional()  // used with customTransform only
        .Field("scaleMultiplier", &UIAnimation::scaleMultiplier)
        .Field("duration", &UIAnimation::duration)
        .Field("punchRotation", &UIAnimation::punchRotation)
        .Field("rotAmount", &UIAnimation::rotAmount)
        .Field("rotDuration", &UIAnimation::rotDuration)
        .Method("ScaleAnimation", &UIAnimation::ScaleAnimation);
}

void UIAnimation::Start() {
    if (!autoAddEventToButton) return;
    if (auto* button = GetComponent<Button>()) {
        Ref<UIAnimation> self(this);
        button->onClick.AddListener([self] {
            if (self) self->ScaleAnimation();
        });
    }
}

void UIAnimation::ScaleAnimation() {
    // Without customTransform any assigned target is overwritten here; with it, an empty target
    // means no animation.
    if (!customTransform) _transform = transform();
    if (!_transform) return;
    Transform* target = _transform.Get();
    // Finish the running punch first so repeated presses never grow the button.
    if (punchTween.IsActive()) punchTween.Complete();
    // The punch is proportional to the current scale: at multiplier 0.1, a scale of 2 is punched
    // by 0.2.
    punchTween =
        PunchScale(target, target->localScale() * scaleMultiplier, duration, 10, 1).SetEase(Ease::OutBack);
    if (punchRotation) {
        if (punchRotTween.IsActive()) punchRotTween.Complete();
        punchRotTween =
            PunchRotation(target, vec3(0, 0, rotAmount), rotDuration, 10, 0).SetEase(Ease::OutQuad);
    }
}

void UIAnimation::OnDestroy() {
    // A custom target can outlive this component, so its tweens are stopped here.
    punchTween.Kill();
    punchRotTween.Kill();
}
