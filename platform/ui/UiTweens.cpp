/*
 * Animates properties of UI components by handing Tweens::To a target, a getter, a setter, an end
 * value and a duration. The lambdas hold the raw component pointer and go through it on each call,
 * so they work on the component's present state and not on a copy. Functions for one channel or
 * axis leave the others alone, so two of them can run side by side on one component.
 */
#include "platform/ui/UiTweens.h"

#include <algorithm>

#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

// Writes alpha alone, so a change to red, green or blue made during the fade is kept.
Tween FadeTo(Graphic* graphic, float end, float duration) {
    return Tweens::To(
        graphic, [graphic] { return graphic->color.a; }, [graphic](float a) { graphic->color.a = a; }, end,
        duration);
}

Tween FadeTo(CanvasGroup* group, float end, float duration) {
    return Tweens::To(
        group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, end, duration);
}

// Writes the whole colour, alpha included, so a FadeTo running on the same graphic would compete
// with it for alpha.
Tween ColorTo(Graphic* graphic, const Color& end, float duration) {
    return Tweens::To(
        graphic, [graphic] { return graphic->color; }, [graphic](Color c) { graphic->color = c; }, end,
        duration);
}

// The end value is clamped as well as each step: an end of 1.4 becomes 1, and an eased step of
// 1.05 is written as 1.
Tween FillAmountTo(Image* image, float end, float duration) {
    // An overshooting ease must not fill past the ends.
    return Tweens::To(
        image, [image] { return image->fillAmount; },
        [image](float f) { image->fillAmount = std::clamp(f, 0.0f, 1.0f); }, std::clamp(end, 0.0f, 1.0f),
        duration);
}

Tween AnchorPosTo(RectTransform* rect, vec2 end, float duration) {
    return Tweens::To(
        rect, [rect] { return rect->anchoredPosition(); }, [rect](vec2 p) { rect->SetAnchoredPosition(p); },
        end, duration);
}

Tween AnchorPosXTo(RectTransform* rect, float end, float duration) {
    return Tweens::To(
        rect, [rect] { return rect->anchoredPosition().x; },
        [rect](float x) { rect->SetAnchoredPositionX(x); }, end, duration);
}

Tween AnchorPosYTo(RectTransform* rect, float end, float duration) {
    return Tweens::To(
        rect, [rect] { return rect->anchoredPosition().y; },
        [rect](float y) { rect->SetAnchoredPositionY(y); }, end, duration);
}

Tween PivotTo(RectTransform* rect, vec2 end, float duration) {
    return Tweens::To(
        rect, [rect] { return rect->pivot(); }, [rect](vec2 p) { rect->SetPivot(p); }, end, duration);
}

Tween PivotXTo(RectTransform* rect, float end, float duration) {
    return Tweens::To(
        rect, [rect] { return rect->pivot().x; },
        [rect](float x) {
            // The y is read again at each step, so a PivotYTo running at the same time is not
            // undone.
            rect->SetPivot({x, rect->pivot().y});
        },
        end, duration);
}

Tween PivotYTo(RectTransform* rect, float end, float duration) {
    return Tweens::To(
        rect, [rect] { return rect->pivot().y; },
        [rect](float y) {
            rect->SetPivot({rect->pivot().x, y});
        },
        end, duration);
}

Tween SizeDeltaTo(RectTransform* rect, vec2 end, float duration) {
    return Tweens::To(
        rect, [rect] { return rect->sizeDelta(); }, [rect](vec2 s) { rect->SetSizeDelta(s); }, end, duration);
}
