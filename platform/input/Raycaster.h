#pragma once
// Finds the topmost object under a screen point. The event system asks its raycasters in order
// (lowest order first) and takes the first hit: the interface answers before the world.
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

class Raycaster {
public:
    virtual ~Raycaster() = default;
    virtual int Order() const = 0;
    // Before the first hit test of a frame's pointer events, and again once handlers have run since
    // (they may have changed what is where); not at all in a frame no pointer needs one. Layouts are
    // brought up to date here.
    virtual void Prepare() {}
    // The topmost hit object, or nullptr; `worldPoint` gets where it was struck.
    virtual GameObject* Raycast(vec2 pixel, vec3& worldPoint) = 0;
};
