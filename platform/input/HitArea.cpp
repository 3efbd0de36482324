/*
 * Keeps enabled hit areas listed with the event system, and holds the inside tests and reflected
 * fields of the box and disc shapes.
 */
#include "platform/input/HitArea.h"

#include <cmath>

#include "platform/core/Reflect.h"
#include "platform/input/BoxHitArea.h"
#include "platform/input/CircleHitArea.h"
#include "platform/input/EventSystem.h"

void HitArea::OnEnable() {
    EventSystem::Get().AddHitArea(this);
}

void HitArea::OnDisable() {
    // Find rather than Get, so disabling during teardown does not create an event system.
    if (EventSystem* es = EventSystem::Find()) es->RemoveHitArea(this);
}

bool BoxHitArea::Contains(vec2 p) const {
    vec2 d = glm::abs(p - center);
    // Edges count as inside, and a negative size acts like its positive.
    return d.x <= std::abs(size.x) * 0.5f && d.y <= std::abs(size.y) * 0.5f;
}

bool CircleHitArea::Contains(vec2 p) const {
    vec2 d = p - center;
    return glm::dot(d, d) <= radius * radius;
}

MAKEOVER_COMPONENT(HitArea, Component) {}
MAKEOVER_COMPONENT(BoxHitArea, HitArea) {
    type.Field("center", &BoxHitArea::center);
    type.Field("size", &BoxHitArea::size);
}
MAKEOVER_COMPONENT(CircleHitArea, HitArea) {
    type.Field("center", &CircleHitArea::center);
    type.Field("radius", &CircleHitArea::radius);
}
