/*
 * Offers a remapping formula and a delayed toggle that runs as a routine on the shared Utility
 * component.
 */
#include "services/Tolvik/ExtensionMethods.h"

#include "platform/core/Log.h"
#include "services/Tolvik/Utility.h"

namespace Tolvik {

// Remapping 5 from 0..10 to 0..100 gives 50, and 15 gives 150; fromMin and fromMax must differ.
float ExtensionMethods::Remap(float from, float fromMin, float fromMax, float toMin, float toMax) {
    return toMin + (from - fromMin) / (fromMax - fromMin) * (toMax - toMin);
}

void ExtensionMethods::Toggle(GameObject* go, bool state, float delay) {
    Utility* utility = Utility::instance.Get();
    if (!utility) {
        Log::Error("Failed to toggle an object later: no Tolvik::Utility in the scene.");
        return;
    }
    utility->StartCoroutine(utility->_ToggleObject(Ref<GameObject>(go), state, delay));
}

}  // namespace Tolvik
