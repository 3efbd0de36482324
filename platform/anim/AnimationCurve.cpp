/*
 * Samples a curve at a given time, either blending numeric keys or picking the sprite in force.
 * Both lookups are binary searches that rely on key times being strictly increasing. Nothing is
 * cached between calls, so times may be asked for in any order.
 */
#include "platform/anim/AnimationCurve.h"

#include <algorithm>

namespace {
// Catmull-Rom slope at key i (per second); flat at both ends so a clip eases in and out.
vec3 Slope(const std::vector<Keyframe>& keys, size_t i) {
    if (i == 0 || i + 1 >= keys.size()) return vec3(0);
    // Values 0, 8, 4 at times 0, 1, 2 give the middle key a slope of (4 - 0) / 2 = 2 per second.
    return (keys[i + 1].value - keys[i - 1].value) / (keys[i + 1].time - keys[i - 1].time);
}
}  // namespace

vec3 AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return vec3(0);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    // The early returns leave a time strictly between the first and last keys, so both i and i + 1
    // are valid.
    const size_t i = static_cast<size_t>(next - keys.begin()) - 1;
    const Keyframe& a = keys[i];
    const Keyframe& b = keys[i + 1];
    const float span = b.time - a.time;
    const float u = (time - a.time) / span;
    if (interpolation == Interpolation::Linear) return glm::mix(a.value, b.value, u);
    const float u2 = u * u;
    const float u3 = u2 * u;
    const float h00 = 2 * u3 - 3 * u2 + 1;
    const float h10 = u3 - 2 * u2 + u;
    const float h01 = -2 * u3 + 3 * u2;
    const float h11 = u3 - u2;
    // Slopes are per second while u runs from 0 to 1, hence the factor span. With two keys both
    // slopes are zero: from 0 to 8 at u = 0.25 this gives 1.25, where linear gives 2.
    return h00 * a.value + h10 * span * Slope(keys, i) + h01 * b.value + h11 * span * Slope(keys, i + 1);
}

const std::string* AnimationCurve::SpriteAt(float time) const {
    if (sprites.empty()) return nullptr;
    auto next = std::upper_bound(sprites.begin(), sprites.end(), time,
                                 [](float t, const SpriteKeyframe& k) { return t < k.time; });
    // A key takes effect exactly at its own time. The pointer refers into sprites and is
    // invalidated when that list changes.
    return next == sprites.begin() ? &sprites.front().sprite : &std::prev(next)->sprite;
}

float AnimationCurve::EndTime() const {
    if (property == AnimatedProperty::Sprite) return sprites.empty() ? 0 : sprites.back().time;
    return keys.empty() ? 0 : keys.back().time;
}

const char* AnimationCurve::PropertyName(AnimatedProperty property) {
    switch (property) {
        case AnimatedProperty::Position:
            return "position";
        case AnimatedProperty::Rotation:
            return "rotation";
        case AnimatedProperty::Scale:
            return "scale";
        case AnimatedProperty::Sprite:
            return "sprite";
        case AnimatedProperty::Alpha:
            return "alpha";
    }
    return "position";
}
