/*
 * Converts between Euler degrees and quaternions and supplies small scalar helpers that keep no
 * state. Euler and ToEuler are a pair: the matrix entries ToEuler reads fit only the
 * multiplication order in Euler, so the two must change together.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

namespace Math {
quat Euler(const vec3& degrees) {
    vec3 r = degrees * Deg2Rad;
    quat qx = glm::angleAxis(r.x, vec3(1, 0, 0));
    quat qy = glm::angleAxis(r.y, vec3(0, 1, 0));
    quat qz = glm::angleAxis(r.z, vec3(0, 0, 1));
    return qy * qx * qz;
}

vec3 ToEuler(const quat& q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]; for R = Ry Rx Rz: m(1,2) = -sin x, m(0,2) = sin y cos x, m(2,2) = cos y cos x,
    // m(1,0) = cos x sin z, m(1,1) = cos x cos z.
    float sx = -m[2][1];
    float x, y, z;
    if (std::abs(sx) < 0.99999f) {
        x = std::asin(std::clamp(sx, -1.0f, 1.0f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Here cos x is near 0, and y and z turn about the same axis. Only their combination can
        // be recovered, so z is fixed at 0 and y takes all of it.
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    auto wrap = [](float deg) {
        float w = std::fmod(deg, 360.0f);
        if (w < 0) w += 360.0f;
        // -90 has become 270 by now. Values just under 360 snap to 0, so that rounding noise such
        // as -0.0001 does not read as 359.9999.
        if (w >= 359.9995f) w = 0;
        return w;
    };
    return {wrap(x * Rad2Deg), wrap(y * Rad2Deg), wrap(z * Rad2Deg)};
}

quat Identity() {
    return quat(1, 0, 0, 0);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
float InverseLerp(float a, float b, float v) {
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}
float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
float Repeat(float t, float length) {
    // floor wraps negatives upward: Repeat(-1, 3) is -1 + 3 = 2. The clamp absorbs rounding;
    // length must not be 0.
    return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}
float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
}  // namespace Math
