/*
 * Works out how many screen pixels one canvas unit takes for a given screen size, from the
 * settings that content provides.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Reflect.h"

float CanvasScaler::ScaleFor(vec2 screen) const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return constantScaleFactor;
    // Guards the divisions and the logarithms below against zero and negative sizes.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    // With a 1080 by 1920 reference, a 1080 by 2400 screen gives min(1, 1.25) = 1.
    if (screenMatchMode == CanvasScreenMatch::Expand)
        return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
    // With the same reference, a 2160 by 960 screen gives w = 1 and h = -1. Match 0.5 blends them
    // to 0, so the scale is 1, where a plain average of 2 and 0.5 would give 1.25.
    float w = std::log2(screen.x / referenceResolution.x);
    float h = std::log2(screen.y / referenceResolution.y);
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(w + (h - w) * m);
}

MAKEOVER_ENUM(CanvasScaleMode, {"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
              {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize});

MAKEOVER_ENUM(CanvasScreenMatch, {"MatchWidthOrHeight", CanvasScreenMatch::MatchWidthOrHeight},
              {"Expand", CanvasScreenMatch::Expand});

MAKEOVER_COMPONENT(CanvasScaler, Component) {
    type.Field("scaleMode", &CanvasScaler::scaleMode);
    type.Field("constantScaleFactor", &CanvasScaler::constantScaleFactor);
    type.Field("referenceResolution", &CanvasScaler::referenceResolution);
    type.Field("screenMatchMode", &CanvasScaler::screenMatchMode);
    type.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    type.Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);
}
