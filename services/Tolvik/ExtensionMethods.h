#pragma once
// Small helpers usable from any component.
#include "platform/core/GameObject.h"

namespace Tolvik {

struct ExtensionMethods {
    // Linear remapping, not clamped.
    static float Remap(float from, float fromMin, float fromMax, float toMin, float toMax);
    // Activates or deactivates `go` after `delay` seconds of game time (needs Utility::instance).
    static void Toggle(GameObject* go, bool state, float delay);
};

}  // namespace Tolvik
