/*
 * Turns a sprite and its settings into textured quads for the frame's SpriteBatch, after
 * registering the component's fields. Draw handles the plain case with one quad and hands a sliced
 * sprite that has borders to DrawSliced, which writes nine. Both work in local units around the
 * pivot, then carry each corner through the transform's matrix on the CPU, so the batch gets
 * finished positions.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/Reflect.h"
#include "platform/core/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteBatch.h"

MAKEOVER_ENUM(SpriteDrawMode, {"Simple", SpriteDrawMode::Simple}, {"Sliced", SpriteDrawMode::Sliced});

MAKEOVER_COMPONENT(SpriteRenderer, Renderer) {
    type.Field("sprite", &SpriteRenderer::sprite).Optional();  // drawn once code sets one
    type.Field("color", &SpriteRenderer::color);
    type.Field("flipX", &SpriteRenderer::flipX);
    type.Field("flipY", &SpriteRenderer::flipY);
    type.Field("drawMode", &SpriteRenderer::drawMode);
    type.Field("size", &SpriteRenderer::size);
}

// Sliced gives `size` even without a sprite; Simple without one gives zero. Draw relies on the
// Sliced case too: a sliced sprite with no border is stretched to `size` as a single quad.
vec2 SpriteRenderer::drawnSize() const {
    if (drawMode == SpriteDrawMode::Sliced) return size;
    return sprite ? sprite->worldSize() : vec2(0);
}

void SpriteRenderer::Draw(RenderContext& context) {
    if (!sprite || color.a <= 0) return;
    if (drawMode == SpriteDrawMode::Sliced && sprite->hasBorder()) {
        DrawSliced(context);
        return;
    }
    vec2 size = drawnSize();
    const vec2 whole = -sprite->pivot * size;
    // A trimmed picture's quad covers the part of the whole one its region holds.
    const vec2 t0 = sprite->trim.min(), t1 = sprite->trim.max();
    // With pivot.x 0.5, size.x 2 and a trim from 0.25 to 1, `whole.x` is -1 and the quad runs from
    // -0.5 to 1; flipX turns that into 0.5 to -1.
    vec2 lo = whole + t0 * size;
    vec2 hi = whole + t1 * size;
    // Mirroring negates the local corners, so the picture turns about its pivot.
    if (flipX) lo.x = -lo.x, hi.x = -hi.x;
    if (flipY) lo.y = -lo.y, hi.y = -hi.y;
    const mat4& m = transform()->localToWorldMatrix();
    auto corner = [&](float x, float y) { return vec3(m * vec4(x, y, 0, 1)); };
    vec2 uv0 = sprite->uvMin(), uv1 = sprite->uvMax();
    uint32_t c = PackColor(color);
    SpriteVertex* v = context.batch.AddQuads(sprite->texture.get(), drawMaterial(), 1);
    // The uvs are not swapped for a flip: the corners have already changed sides and take their uv
    // along, which is what mirrors the picture.
    v[0] = {corner(lo.x, lo.y), {uv0.x, uv0.y}, c, {t0.x, t0.y}};
    v[1] = {corner(lo.x, hi.y), {uv0.x, uv1.y}, c, {t0.x, t1.y}};
    v[2] = {corner(hi.x, hi.y), {uv1.x, uv1.y}, c, {t1.x, t1.y}};
    v[3] = {corner(hi.x, lo.y), {uv1.x, uv0.y}, c, {t1.x, t0.y}};
}

void SpriteRenderer::DrawSliced(RenderContext& context) {
    // Borders in world units: left, bottom, right, top; both pairs shrunk alike when they do not fit.
    const vec4 border = sprite->border / sprite->pixelsPerUnit;
    // With size.x 1 and two borders of 0.75, fitX is 2/3: each border becomes 0.5 and the middle
    // column has no width.
    const float fitX = border.x + border.z > size.x ? size.x / (border.x + border.z) : 1.0f;
    const float fitY = border.y + border.w > size.y ? size.y / (border.y + border.w) : 1.0f;
    const vec2 lo = -sprite->pivot * size;
    const float xs[4] = {lo.x, lo.x + border.x * fitX, lo.x + size.x - border.z * fitX, lo.x + size.x};
    const float ys[4] = {lo.y, lo.y + border.y * fitY, lo.y + size.y - border.w * fitY, lo.y + size.y};
    const vec2 uv0 = sprite->uvMin(), uv1 = sprite->uvMax();
    const vec2 authored = sprite->size;
    // The uv cuts use the unshrunk border over the authored size, so a squeezed corner still shows
    // its whole border art.
    const float us[4] = {uv0.x, uv0.x + (uv1.x - uv0.x) * sprite->border.x / authored.x,
                         uv1.x - (uv1.x - uv0.x) * sprite->border.z / authored.x, uv1.x};
    const float vs[4] = {uv0.y, uv0.y + (uv1.y - uv0.y) * sprite->border.y / authored.y,
                         uv1.y - (uv1.y - uv0.y) * sprite->border.w / authored.y, uv1.y};
    // Where each cut lies across the drawn picture.
    float ls[4], ms[4];
    // Fractions of the stretched size, unlike the uvs: a border of 0.5 on a width of 4 cuts at
    // 0.125. The test avoids dividing by a zero size.
    for (int i = 0; i < 4; ++i) {
        ls[i] = size.x != 0 ? (xs[i] - xs[0]) / size.x : 0;
        ms[i] = size.y != 0 ? (ys[i] - ys[0]) / size.y : 0;
    }
    const mat4& m = transform()->localToWorldMatrix();
    const float fx = flipX ? -1.0f : 1.0f, fy = flipY ? -1.0f : 1.0f;
    auto corner = [&](float x, float y) { return vec3(m * vec4(x * fx, y * fy, 0, 1)); };
    const uint32_t c = PackColor(color);
    SpriteVertex* v = context.batch.AddQuads(sprite->texture.get(), drawMaterial(), 9);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col, v += 4) {
            v[0] = {corner(xs[col], ys[row]), {us[col], vs[row]}, c, {ls[col], ms[row]}};
            v[1] = {corner(xs[col], ys[row + 1]), {us[col], vs[row + 1]}, c, {ls[col], ms[row + 1]}};
            v[2] = {
                corner(xs[col + 1], ys[row + 1]), {us[col + 1], vs[row + 1]}, c, {ls[col + 1], ms[row + 1]}};
            v[3] = {corner(xs[col + 1], ys[row]), {us[col + 1], vs[row]}, c, {ls[col + 1], ms[row]}};
        }
    }
}
