#pragma once
// A line through its points, drawn as a band of `startWidth` to `endWidth` world units turned to
// face the camera, coloured from startColor to endColor along its length. Points are in world space
// (or in the object's local space with useWorldSpace false).
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/render/Renderer.h"

class LineRenderer : public Renderer {
public:
    std::vector<vec3> positions{vec3(0), vec3(0, 0, 1)};
    Color startColor = Color::White();
    Color endColor = Color::White();
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    bool useWorldSpace = true;

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int count) { positions.resize(static_cast<size_t>(std::max(0, count))); }
    void SetPosition(int index, const vec3& position);
    vec3 GetPosition(int index) const;
    // Sets both widths.
    void SetWidth(float width) { startWidth = endWidth = width; }

    vec3 SortPosition() const override;
    void Draw(RenderContext& context) override;
};
