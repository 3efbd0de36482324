/*
 * Keeps the list of enabled cameras and converts points between world, viewport and screen. The
 * way to the screen goes through the matrices, while the way back rebuilds the view's half extents
 * by hand, so a change to the projection or the widening has to be made in both. Screen sizes are
 * read at each call and not cached.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Reflect.h"
#include "platform/core/Transform.h"
#include "platform/render/Screen.h"

MAKEOVER_ENUM(CameraClearFlags, {"SolidColor", CameraClearFlags::SolidColor},
              {"Nothing", CameraClearFlags::Nothing});

MAKEOVER_COMPONENT(Camera, Component) {
    type.Field("fieldOfView", &Camera::fieldOfView);
    type.Field("nearClipPlane", &Camera::nearClipPlane);
    type.Field("farClipPlane", &Camera::farClipPlane);
    type.Field("orthographic", &Camera::orthographic);
    type.Field("orthographicSize", &Camera::orthographicSize);
    type.Field("backgroundColor", &Camera::backgroundColor);
    type.Field("clearFlags", &Camera::clearFlags);
    type.Field("depth", &Camera::depth);
    type.Field("cullingMask", &Camera::cullingMask);
    type.Field("minAspect", &Camera::minAspect);
}

namespace {
// Plain pointers, not owned, in the order the cameras were enabled; OnDisable has to take a camera
// out before it is destroyed.
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> all;
    return all;
}
}  // namespace

const std::vector<Camera*>& Camera::All() {
    return Cameras();
}

Camera* Camera::main() {
    Camera* best = nullptr;
    for (Camera* c : Cameras()) {
        // Strictly less, so of two cameras at the same depth the one enabled earlier wins.
        if (!best || c->depth < best->depth) best = c;
    }
    return best;
}

void Camera::OnEnable() {
    auto& all = Cameras();
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void Camera::OnDisable() {
    std::erase(Cameras(), this);
}

float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(std::max(1, pixelHeight()));
}
float Camera::widening() const {
    const float a = aspect();
    // Example: minAspect 0.5625 at aspect 0.45 gives 1.25; the half width is then 1.25 * 0.45 =
    // 0.5625 of the unwidened half height, as it would be at minAspect.
    return minAspect > 0 && a < minAspect ? minAspect / a : 1.0f;
}
int Camera::pixelWidth() const {
    return std::max(1, Screen::width);
}
int Camera::pixelHeight() const {
    return std::max(1, Screen::height);
}

mat4 Camera::worldToCameraMatrix() const {
    // The camera's own frame without scale; its +z (forward) becomes GL's -z.
    mat4 frame = glm::translate(mat4(1), transform()->position()) * glm::mat4_cast(transform()->rotation());
    return glm::scale(mat4(1), vec3(1, 1, -1)) * glm::inverse(frame);
}

mat4 Camera::projectionMatrix() const {
    if (orthographic) {
        float h = orthographicSize * widening(), w = h * aspect();
        return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    // Widening scales the tangent, not the angle, because the visible extent is proportional to
    // the tangent.
    const float halfTan = std::tan(fieldOfView * Math::Deg2Rad * 0.5f) * widening();
    return glm::perspective(2 * std::atan(halfTan), aspect(), nearClipPlane, farClipPlane);
}

vec3 Camera::WorldToViewportPoint(const vec3& world) const {
    vec4 clip = viewProjectionMatrix() * vec4(world, 1);
    float distance = glm::dot(world - transform()->position(), transform()->forward());
    // In perspective w is zero on the plane through the camera, where nothing projects, so the
    // centre is returned. Behind the camera w is negative and x and y come out mirrored; callers
    // need the sign of z.
    if (std::abs(clip.w) < 1e-12f) return {0.5f, 0.5f, distance};
    vec3 ndc = vec3(clip) / clip.w;
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, distance};
}

vec3 Camera::WorldToScreenPoint(const vec3& world) const {
    vec3 v = WorldToViewportPoint(world);
    return {v.x * pixelWidth(), v.y * pixelHeight(), v.z};
}

vec3 Camera::ViewportToWorldPoint(const vec3& viewport) const {
    float nx = viewport.x * 2 - 1, ny = viewport.y * 2 - 1, d = viewport.z;
    vec3 local;
    if (orthographic) {
        const float h = orthographicSize * widening();
        local = {nx * h * aspect(), ny * h, d};
    } else {
        float t = std::tan(fieldOfView * Math::Deg2Rad * 0.5f) * widening();
        // The extent grows with depth: at 60 degrees, unwidened, the top edge at distance 10 is
        // about 5.77 above the axis.
        local = {nx * t * aspect() * d, ny * t * d, d};
    }
    return transform()->position() + transform()->rotation() * local;
}

vec3 Camera::ScreenToWorldPoint(const vec3& screen) const {
    return ViewportToWorldPoint({screen.x / pixelWidth(), screen.y / pixelHeight(), screen.z});
}

Ray Camera::ScreenPointToRay(const vec3& screen) const {
    vec3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    vec3 farPoint = ScreenToWorldPoint({screen.x, screen.y, farClipPlane});
    // Orthographic rays are parallel, perspective ones spread; both start on the near plane, not
    // at the camera.
    if (orthographic) return {nearPoint, transform()->forward()};
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}
