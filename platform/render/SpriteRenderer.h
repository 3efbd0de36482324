#pragma once
// A picture in the world: the sprite's quad at its pivot and world size (authored size / ppu), scaled
// by the transform, tinted by `color` (straight alpha), optionally mirrored about the pivot.
#include <memory>

#include "platform/core/Color.h"
#include "platform/render/Renderer.h"

class Sprite;

// Simple draws the picture at its own size; Sliced stretches a nine-slice picture to `size`, its
// corners kept at their authored size (shrunk alike when `size` is smaller than two borders).
enum class SpriteDrawMode { Simple, Sliced };

class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    vec2 size{1, 1};  // world units before the transform's scale, when Sliced

    // The drawn quad's size before the transform's scale.
    vec2 drawnSize() const;

    void Draw(RenderContext& context) override;

private:
    void DrawSliced(RenderContext& context);
};
