#include "platform/render/SpriteRenderer.h"

#include "platform/core/Reflect.h"
#include "platform/core/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteBatch.h"

MAKEOVER_COMPONENT(SpriteRenderer, Renderer) {
    type.Field("sprite", &SpriteRenderer::sprite);
    type.Field("color", &SpriteRenderer::color);
    type.Field("flipX", &SpriteRenderer::flipX);
    type.Field("flipY", &SpriteRenderer::flipY);
}

void SpriteRenderer::Draw(RenderContext& context) {
    if (!sprite || color.a <= 0) return;
    vec2 size = sprite->worldSize();
    vec2 lo = -sprite->pivot * size;
    vec2 hi = lo + size;
    // Mirroring negates the local corners, so the picture turns about its pivot.
    if (flipX) lo.x = -lo.x, hi.x = -hi.x;
    if (flipY) lo.y = -lo.y, hi.y = -hi.y;
    const mat4& m = transform()->localToWorldMatrix();
    auto corner = [&](float x, float y) { return vec3(m * vec4(x, y, 0, 1)); };
    vec2 uv0 = sprite->uvMin(), uv1 = sprite->uvMax();
    uint32_t c = PackColor(color);
    SpriteVertex* v = context.batch.AddQuads(sprite->texture.get(), drawMaterial(), 1);
    v[0] = {corner(lo.x, lo.y), {uv0.x, uv0.y}, c};
    v[1] = {corner(lo.x, hi.y), {uv0.x, uv1.y}, c};
    v[2] = {corner(hi.x, hi.y), {uv1.x, uv1.y}, c};
    v[3] = {corner(hi.x, lo.y), {uv1.x, uv0.y}, c};
}
