#pragma once
// How a screen-space canvas scales with the screen. With ScaleWithScreenSize, one canvas unit is a
// pixel of the reference resolution: the scale follows the width (match 0), the height (match 1) or
// a blend of the two, taken in log space so that halving one and doubling the other cancel out.
// Expand instead takes the smaller of the two scales, so the whole reference area is always on
// screen and a taller or wider screen only adds room at the sides or ends.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class CanvasScreenMatch { MatchWidthOrHeight, Expand };

class CanvasScaler : public Component {
public:
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    float constantScaleFactor = 1;
    vec2 referenceResolution{1080, 1920};
    CanvasScreenMatch screenMatchMode = CanvasScreenMatch::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;
    // Sprite pixels per canvas unit at a sprite's 100 pixels per unit.
    float referencePixelsPerUnit = 100;

    float ScaleFor(vec2 screenPixels) const;
};
