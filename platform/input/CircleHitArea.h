#pragma once
#include "platform/input/HitArea.h"

// A disc in the object's local plane.
class CircleHitArea : public HitArea {
public:
    vec2 center{0};
    float radius = 0.5f;

    bool Contains(vec2 localPoint) const override;
};
