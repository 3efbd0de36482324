/*
 * Turns a sprite's region of its page into texture coordinates, with v flipped, and makes sprites
 * from a whole texture or by looking up the cooked art index.
 */
#include "platform/render/Sprite.h"

#include "platform/render/ArtIndex.h"
#include "platform/render/Texture.h"

vec2 Sprite::uvMin() const {
    if (!texture || texture->width() == 0) return {0, 0};
    // Rows are stored top first, so the picture's bottom edge has the larger v.
    return {textureRect.x / texture->width(), (textureRect.y + textureRect.height) / texture->height()};
}

vec2 Sprite::uvMax() const {
    if (!texture || texture->width() == 0) return {1, 1};
    return {(textureRect.x + textureRect.width) / texture->width(), textureRect.y / texture->height()};
}

vec2 Sprite::UvAt(vec2 t) const {
    const vec2 uv0 = uvMin(), uv1 = uvMax();
    // Maps t from `trim` onto the region: with trim running from 0.25 to 0.75 in x, t.x = 0.5
    // lands halfway between the uv corners.
    return uv0 + (uv1 - uv0) * ((t - trim.min()) / trim.size());
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, float pixelsPerUnit, vec2 pivot) {
    auto s = std::make_shared<Sprite>();
    s->textureRect = Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    s->size = s->textureRect.size();
    // Comes after the measuring above, since the move leaves the parameter empty.
    s->texture = std::move(texture);
    s->pixelsPerUnit = pixelsPerUnit;
    s->pivot = pivot;
    return s;
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& id, const std::filesystem::path& cookedDir,
                                     std::string& error) {
    auto index = ArtIndex::For(cookedDir, error);
    if (!index) return nullptr;
    return index->Find(id, error);
}
