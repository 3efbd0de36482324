/*
 * Rescales a float between two ranges, without needing an instance.
 */
#pragma once
// Clamped linear mapping.
#include "platform/core/Component.h"

class Utility : public Component {
public:
    static float Map(float value, float valuemin, float valuemax, float destmin, float destmax);
};
