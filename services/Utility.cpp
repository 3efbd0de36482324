/*
 * Pins values outside the source range to the destination ends and interpolates the rest.
 */
#include "services/Utility.h"

#include "platform/core/Reflect.h"

MAKEOVER_COMPONENT(Utility, Component) {}

float Utility::Map(float value, float valuemin, float valuemax, float destmin, float destmax) {
    // When valuemin equals valuemax, these two returns catch every number before the division by
    // zero.
    if (value <= valuemin) return destmin;
    if (value >= valuemax) return destmax;
    return destmin + (value - valuemin) / (valuemax - valuemin) * (destmax - destmin);
}
