#pragma once
// A camera on its object: it looks along its transform's forward (+z), with +y up and +x to the
// right on screen. Perspective with a vertical field of view (or orthographic), aspect from the
// screen. Screen points are pixels with the origin at the bottom left; their z is the distance in
// front of the camera in world units (ScreenToWorldPoint puts the point on that depth plane).
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

enum class CameraClearFlags { SolidColor, Nothing };

struct Ray {
    vec3 origin;
    vec3 direction;  // unit length
    vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;  // half the view height in world units
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    float depth = 0;       // cameras draw in ascending depth
    int cullingMask = -1;  // renderer layers drawn (bit per layer)
    // A screen narrower than this aspect (width / height) widens the view instead of losing its
    // sides: what this aspect shows across stays in view on taller phones. 0 keeps the height.
    float minAspect = 0;

    // The first enabled camera of the lowest depth, or nullptr.
    static Camera* main();
    static const std::vector<Camera*>& All();

    float aspect() const;
    // How much the view is widened for minAspect (1 when the screen is wide enough).
    float widening() const;
    int pixelWidth() const;
    int pixelHeight() const;

    mat4 worldToCameraMatrix() const;  // to GL eye space (looking down -z)
    mat4 projectionMatrix() const;
    mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    vec3 WorldToScreenPoint(const vec3& world) const;
    vec3 ScreenToWorldPoint(const vec3& screen) const;
    vec3 WorldToViewportPoint(const vec3& world) const;  // x, y in [0, 1] across the screen
    vec3 ViewportToWorldPoint(const vec3& viewport) const;
    Ray ScreenPointToRay(const vec3& screen) const;

    void OnEnable() override;
    void OnDisable() override;
};
