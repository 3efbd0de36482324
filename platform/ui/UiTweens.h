#pragma once
// Tween shortcuts of the interface types. Each tween has the tweened component as its target, so
// Tweens::Kill on it, or on its game object, stops it.
#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

// ---- alpha and colour of an image or a label, alpha of a canvas group ----
Tween DOFade(Graphic* graphic, float end, float duration);
Tween DOFade(CanvasGroup* group, float end, float duration);
Tween DOColor(Graphic* graphic, const Color& end, float duration);

// ---- fill of a filled image, in [0, 1] ----
Tween DOFillAmount(Image* image, float end, float duration);

// ---- rectangle: anchored position (or one of its axes), pivot, size delta ----
Tween DOAnchorPos(RectTransform* rect, vec2 end, float duration);
Tween DOAnchorPosX(RectTransform* rect, float end, float duration);
Tween DOAnchorPosY(RectTransform* rect, float end, float duration);
Tween DOPivot(RectTransform* rect, vec2 end, float duration);
Tween DOPivotX(RectTransform* rect, float end, float duration);
Tween DOPivotY(RectTransform* rect, float end, float duration);
Tween DOSizeDelta(RectTransform* rect, vec2 end, float duration);
