#pragma once
// Finds the topmost object under a screen point. The event system asks its raycasters in order
// (lowest order first) and takes the first hit: the interface answers before the world.
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

class Raycaster {
public:
    virtual ~Raycaster() = default;
    virtual int Order() const = 0;
    // Once a frame before the frame's pointer events (layouts are brought up to date here).
    virtual void Prepare() {}
    // The topmost hit object, or nullptr; `worldPoint` gets where it was struck.
    virtual GameObject* Raycast(vec2 pixel, vec3& worldPoint) = 0;
};
