/*
 * Draws a polyline as one camera-facing quad per segment. Draw brings the points to world space,
 * measures the whole length, then walks the segments again, turning the distance covered into the
 * width and colour at both ends of each quad. SortPosition gives the renderer's depth order a
 * single point for the whole line.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/Reflect.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteBatch.h"
#include "platform/render/Texture.h"

MAKEOVER_COMPONENT(LineRenderer, Renderer) {
    type.Field("positions", &LineRenderer::positions);
    type.Field("startColor", &LineRenderer::startColor);
    type.Field("endColor", &LineRenderer::endColor);
    type.Field("startWidth", &LineRenderer::startWidth);
    type.Field("endWidth", &LineRenderer::endWidth);
    type.Field("useWorldSpace", &LineRenderer::useWorldSpace);
}

void LineRenderer::SetPosition(int index, const vec3& position) {
    if (index < 0 || index >= positionCount()) return;
    positions[static_cast<size_t>(index)] = position;
}

vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return vec3(0);
    return positions[static_cast<size_t>(index)];
}

// The mean of the points, or the object's own position when there are none, which also avoids
// dividing by zero. The default points (0,0,0) and (0,0,1) give (0,0,0.5).
vec3 LineRenderer::SortPosition() const {
    if (positions.empty()) return transform()->position();
    vec3 sum(0);
    for (const vec3& p : positions) sum += p;
    vec3 mid = sum / static_cast<float>(positions.size());
    return useWorldSpace ? mid : transform()->TransformPoint(mid);
}

void LineRenderer::Draw(RenderContext& context) {
    if (positions.size() < 2) return;
    std::vector<vec3> world(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        world[i] = useWorldSpace ? positions[i] : transform()->TransformPoint(positions[i]);
    }
    float total = 0;
    for (size_t i = 1; i < world.size(); ++i) total += glm::length(world[i] - world[i - 1]);
    float walked = 0;
    for (size_t i = 1; i < world.size(); ++i) {
        vec3 a = world[i - 1], b = world[i];
        float length = glm::length(b - a);
        if (length < 1e-6f) continue;
        // Share of the length before this segment. With segments of 3 and 1 units the first runs
        // from 0 to 0.75 and the second from 0.75 to 1, so widths 0.2 to 0.4 meet at 0.35.
        float t0 = total > 0 ? walked / total : 0;
        walked += length;
        float t1 = total > 0 ? walked / total : 1;
        // Across the segment, in the plane facing the camera.
        vec3 toCamera =
            context.camera.orthographic ? -context.cameraForward : context.cameraPosition - (a + b) * 0.5f;
        vec3 side = glm::cross(b - a, toCamera);
        // A segment pointing straight at the camera has no sideways direction, and normalizing a
        // zero vector would give NaN.
        if (glm::length(side) < 1e-6f) side = context.cameraUp;
        // Half a unit long, so that stepping by it to both sides gives the full width.
        side = glm::normalize(side) * 0.5f;
        float w0 = Math::LerpUnclamped(startWidth, endWidth, t0),
              w1 = Math::LerpUnclamped(startWidth, endWidth, t1);
        uint32_t c0 = PackColor(Color::LerpUnclamped(startColor, endColor, t0));
        uint32_t c1 = PackColor(Color::LerpUnclamped(startColor, endColor, t1));
        SpriteVertex* v = context.batch.AddQuads(&Texture::White(), drawMaterial(), 1);
        v[0] = {a - side * w0, {0, 1}, c0};
        v[1] = {a + side * w0, {0, 0}, c0};
        v[2] = {b + side * w1, {1, 0}, c1};
        v[3] = {b - side * w1, {1, 1}, c1};
    }
}
