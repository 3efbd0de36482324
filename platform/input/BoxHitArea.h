#pragma once
#include "platform/input/HitArea.h"

// An axis-aligned box in the object's local plane.
class BoxHitArea : public HitArea {
public:
    vec2 center{0};
    vec2 size{1};

    bool Contains(vec2 localPoint) const override;
};
