#pragma once
// The game's one seedable random generator.
#include <cstdint>
#include <string>

#include "platform/core/Math.h"

class Random {
public:
    static void InitState(uint32_t seed);
    // Uniform in [0, 1], both ends included.
    static float value();
    // Uniform in [min, max], both ends included (the ends may come in either order).
    static float Range(float min, float max);
    // Uniform in [min, max): max excluded; min when max <= min.
    static int Range(int min, int max);
    // A point inside the circle of radius 1.
    static vec2 insideUnitCircle();
};

// A random 128-bit identifier as 36 characters of version-4 GUID text, e.g. "1b4e28ba-2fa1-4d3b-...".
std::string NewGuidText();
