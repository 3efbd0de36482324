/*
 * Builds tweens that animate interface components by giving Tweens::To a target, a getter, a
 * setter, an end value and a duration. The getter and setter work on the component itself, so a
 * running tween shares its property with other code that writes it. Both hold the component as a
 * bare pointer, so it must exist for as long as they can be called.
 */
#include "platform/ui/UiTweens.h"

#include <algorithm>

#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

// Writes alpha alone and leaves red, green and blue as they are.
Tween DOFade(Graphic* graphic, float end, float duration) {
    return Tweens::To(
        graphic, [graphic] { return graphic->color.a; }, [graphic](float a) { graphic->color.a = a; }, end,
        duration);
}

Tween DOFade(CanvasGroup* group, float end, float duration) {
    return Tweens::To(
        group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, end, duration);
}

// Replaces the whole colour, alpha included, so running it beside DOFade on the same graphic makes
// both write alpha.
Tween DOColor(Graphic* graphic, const Color& end, float duration) {
    return Tweens::To(
        graphic, [graphic] { return graphic->color; }, [graphic](Color c) { graphic->color = c; }, end,
        duration);
}

// The end is clamped too: asked for 1.5, the tween aims at 1 and spends its full duration getting
// there, instead of sitting at the limit for the last part.
Tween DOFillAmount(Image* image, float end, float duration) {
    // An overshooting ease must not fill past the ends.
    return Tweens::To(
        image, [image] { return image->fillAmount; },
        [image](float f) { image->fillAmount = std::clamp(f, 0.0f, 1.0f); }, std::clamp(end, 0.0f, 1.0f),
        duration);
}

Tween DOAnchorPos(RectTransform* rect, vec2 end, float duration) {
    return Tweens::To(
        rect, [rect] { return rect->anchoredPosition(); }, [rect](vec2 p) { rect->SetAnchoredPosition(p); },
        end, duration);
}

Tween DOAnchorPosX(RectTransform* rect, float end, float duration) {
    return Tweens::To(
        rect, [rect] { return rect->anchoredPosition().x; },
        [rect](float x) { rect->SetAnchoredPositionX(x); }, end, duration);
}

Tween DOAnchorPosY(RectTransform* rect, float end, float duration) {
    return Tweens::To(
        rect, [rect] { return rect->anchoredPosition().y; },
        [rect](float y) { rect->SetAnchoredPositionY(y); }, end, duration);
}

Tween DOPivot(RectTransform* rect, vec2 end, float duration) {
    return Tweens::To(
        rect, [rect] { return rect->pivot(); }, [rect](vec2 p) { rect->SetPivot(p); }, end, duration);
}

Tween DOPivotX(RectTransform* rect, float end, float duration) {
    return Tweens::To(
        rect, [rect] { return rect->pivot().x; },
        [rect](float x) {
            // The other axis is read afresh at each step, so a DOPivotY running at the same time
            // keeps its progress.
            rect->SetPivot({x, rect->pivot().y});
        },
        end, duration);
}

Tween DOPivotY(RectTransform* rect, float end, float duration) {
    return Tweens::To(
        rect, [rect] { return rect->pivot().y; },
        [rect](float y) {
            // Keeps the current x for the same reason as DOPivotX keeps y.
            rect->SetPivot({rect->pivot().x, y});
        },
        end, duration);
}

Tween DOSizeDelta(RectTransform* rect, vec2 end, float duration) {
    return Tweens::To(
        rect, [rect] { return rect->sizeDelta(); }, [rect](vec2 s) { rect->SetSizeDelta(s); }, end, duration);
}
