#pragma once
// A picture in the world: the sprite's quad at its pivot and world size (authored size / ppu), scaled
// by the transform, tinted by `color` (straight alpha), optionally mirrored about the pivot.
#include <memory>

#include "platform/core/Color.h"
#include "platform/render/Renderer.h"

class Sprite;

class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    void Draw(RenderContext& context) override;
};
