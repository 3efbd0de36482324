#pragma once
// Vector, quaternion and matrix types used everywhere (glm), plus Euler-degree helpers.
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

using glm::mat4;
using glm::quat;
using glm::vec2;
using glm::vec3;
using glm::vec4;

namespace Math {
// Euler angles in degrees, applied z first, then x, then y (roll, pitch, yaw).
quat Euler(const vec3& degrees);
// Angles in [0, 360) that give the quaternion back through Euler().
vec3 ToEuler(const quat& q);
quat Identity();
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float v);
float Clamp01(float v);
float Repeat(float t, float length);
float MoveTowards(float current, float target, float maxDelta);
constexpr float Deg2Rad = 0.017453292519943295f;
constexpr float Rad2Deg = 57.29577951308232f;
}  // namespace Math
