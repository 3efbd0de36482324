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
Tween FadeTo(Graphic* graphic, float end, float duration);
Tween FadeTo(CanvasGroup* group, float end, float duration);
Tween ColorTo(Graphic* graphic, const Color& end, float duration);

// ---- fill of a filled image, in [0, 1] ----
Tween FillAmountTo(Image* image, float end, float duration);

// ---- rectangle: anchored position (or one of its axes), pivot, size delta ----
Tween AnchorPosTo(RectTransform* rect, vec2 end, float duration);
Tween AnchorPosXTo(RectTransform* rect, float end, float duration);
Tween AnchorPosYTo(RectTransform* rect, float end, float duration);
Tween PivotTo(RectTransform* rect, vec2 end, float duration);
Tween PivotXTo(RectTransform* rect, float end, float duration);
Tween PivotYTo(RectTransform* rect, float end, float duration);
Tween SizeDeltaTo(RectTransform* rect, vec2 end, float duration);
