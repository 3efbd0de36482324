#pragma once
// A pointer target in the world: a flat shape in the object's own x-y plane. The event system tries
// these after the interface; the nearest along the pointer's ray wins.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class HitArea : public Component {
public:
    // True when the point (in the object's local x-y plane) lies inside the shape.
    virtual bool Contains(vec2 localPoint) const = 0;

    void OnEnable() override;
    void OnDisable() override;
};
