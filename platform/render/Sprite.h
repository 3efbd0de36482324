#pragma once
// A picture: a region of an atlas page with its authored size, pivot and pixels per unit.
// Loaded by asset id (e.g. "art/candy/candy_blue") from the cooked art; its world size is
// authored size / pixelsPerUnit, whatever the build's art scale. A trimmed picture's region holds
// only its ink and a clear texel around it: `trim` says which part of the whole picture that is,
// and drawers place the region's quad there (layout, hit tests and sizes still use the whole).
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Asset.h"
#include "platform/core/Math.h"
#include "platform/render/Rect.h"

class Texture;

class Sprite : public Asset {
public:
    std::shared_ptr<Texture> texture;
    Rect textureRect;        // in texture pixels, y down from the top row as in the page
    Rect trim{0, 0, 1, 1};   // the region's part of the whole picture, normalised from the bottom left
    vec2 size{0};            // authored size in pixels (before the build's scale)
    vec2 pivot{0.5f, 0.5f};  // normalised, from the bottom left
    float pixelsPerUnit = 100;
    vec4 border{0};  // nine-slice insets in authored pixels: left, bottom, right, top

    // Texture coordinates of the bottom-left and top-right corners of the region.
    vec2 uvMin() const;
    vec2 uvMax() const;
    bool trimmed() const { return trim != Rect(0, 0, 1, 1); }
    // Texture coordinates of a point of the whole picture, normalised from its bottom left (outside
    // the region they run on past it: clip to `trim` first).
    vec2 UvAt(vec2 t) const;
    // Authored size in world units.
    vec2 worldSize() const { return size / pixelsPerUnit; }
    // Every pixel of its region has alpha 255 (known for cooked art only), so it can be drawn
    // without blending.
    bool opaque() const { return m_opaque; }
    bool hasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }

    // A sprite over a whole texture (tests, generated pictures).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100,
                                          vec2 pivot = {0.5f, 0.5f});

    // Loads from <cookedDir>/art/index.json; nullptr and `error` (why) when the id is not there.
    static std::shared_ptr<Sprite> Load(const std::string& id, const std::filesystem::path& cookedDir,
                                        std::string& error);

private:
    friend class ArtIndex;
    bool m_opaque = false;
};
