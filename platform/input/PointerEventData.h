#pragma once
// What a pointer handler is told: where the pointer is and what it pressed, hovers and drags.
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

struct PointerEventData {
    int pointerId = 0;
    vec2 position{0};       // screen pixels, origin bottom-left
    vec2 delta{0};          // since the previous sample of this pointer
    vec2 pressPosition{0};  // where the current press began
    bool pressed = false;   // between press and release
    bool dragging = false;
    // Cleared when a drag takes the gesture over, so the press ends without a click.
    bool eligibleForClick = false;
    Ref<GameObject> hit;          // the topmost object under the pointer (or null)
    vec3 hitWorldPosition{0};     // where a world hit area was struck, or the UI point in canvas space
    Ref<GameObject> pressTarget;  // the object that received the press
    Ref<GameObject> dragTarget;   // the object that handles a drag from this press
};
