#pragma once
// One keyframed property of one part of a paper-doll rig: local position, rotation (Euler degrees),
// scale, sprite (an art id, held until the next key) or alpha.
#include <string>
#include <vector>

#include "platform/core/Math.h"

enum class AnimatedProperty { Position, Rotation, Scale, Sprite, Alpha };
// Linear: straight between keys. Smooth: eases out of and into the first and last keys and passes
// through the inner ones with the slope of their neighbours (cubic Hermite), so motion has no kinks.
enum class Interpolation { Linear, Smooth };

struct Keyframe {
    float time = 0;
    vec3 value{0};  // alpha uses x
};

struct SpriteKeyframe {
    float time = 0;
    std::string sprite;
};

struct AnimationCurve {
    std::string path;  // of the part below the animated object ("Body/Head"); empty for the object itself
    AnimatedProperty property = AnimatedProperty::Position;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<Keyframe> keys;           // times strictly increasing; every property but Sprite
    std::vector<SpriteKeyframe> sprites;  // Sprite only, times strictly increasing

    // Held at the first and last keys outside them.
    vec3 Evaluate(float time) const;
    // The sprite id shown at that time (the first key's before it); nullptr without keys.
    const std::string* SpriteAt(float time) const;
    float EndTime() const;

    static const char* PropertyName(AnimatedProperty property);
};
