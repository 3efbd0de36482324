#pragma once
// A headless world drawing offscreen: a camera at (0, 0, -10) looking along +z with a 60° field of
// view over a 540 × 960 buffer, and helpers for flat-coloured pictures and reading pixels.
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "tests/platform/render/OffscreenGl.h"
#include "tests/support/TestWorld.h"

class RenderFixture {
public:
    RenderFixture() : gl(540, 960) {
        render = &RenderSystem::Install(tw.world());
        GameObject* cam = GameObject::New("Camera");
        cam->transform()->SetPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        camera->backgroundColor = Color::Black();
    }

    // A picture of one colour, `pixels` wide and high, at 100 pixels per unit.
    static std::shared_ptr<Sprite> Solid(Color c, int pixels = 100) {
        std::vector<uint8_t> rgba(static_cast<size_t>(pixels) * pixels * 4);
        for (size_t i = 0; i < rgba.size(); i += 4) {
            rgba[i] = static_cast<uint8_t>(c.r * 255);
            rgba[i + 1] = static_cast<uint8_t>(c.g * 255);
            rgba[i + 2] = static_cast<uint8_t>(c.b * 255);
            rgba[i + 3] = static_cast<uint8_t>(c.a * 255);
        }
        return Sprite::Create(Texture::FromPixels(pixels, pixels, std::move(rgba)));
    }

    SpriteRenderer* AddSprite(const char* name, std::shared_ptr<Sprite> sprite, vec3 position,
                              int order = 0) {
        GameObject* g = GameObject::New(name);
        g->transform()->SetPosition(position);
        auto* r = g->AddComponent<SpriteRenderer>();
        r->sprite = std::move(sprite);
        r->sortingOrder = order;
        return r;
    }

    // Steps one frame and reads it back.
    Screenshot Frame() {
        tw.Step();
        return Screenshot::Capture(540, 960);
    }

    TestWorld tw;
    OffscreenGl gl;
    RenderSystem* render = nullptr;
    Camera* camera = nullptr;
};

// Colour channels within 2/255.
inline bool Near(const Color& a, const Color& b, float eps = 2.5f / 255) {
    return std::abs(a.r - b.r) <= eps && std::abs(a.g - b.g) <= eps && std::abs(a.b - b.b) <= eps;
}
