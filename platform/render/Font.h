#pragma once
// A TrueType font (stb_truetype) with glyph atlases baked lazily at the pixel sizes used.
// Sizes are em heights in pixels, rounded to whole pixels for baking.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Math.h"

class Texture;

struct Glyph {
    Texture* page = nullptr;  // nullptr for glyphs without pixels (space)
    vec2 uvMin{0}, uvMax{0};  // bottom-left and top-right texture coordinates
    vec2 offset{0};           // bottom-left of the bitmap from the pen on the baseline, pixels
    vec2 size{0};             // bitmap size, pixels
    float advance = 0;
    bool found = false;  // false: the font has no such character (drawn as '?')
};

class Font : public Asset {
public:
    // nullptr and `error` when the file is missing or is not a font.
    static std::shared_ptr<Font> FromFile(const std::filesystem::path& file, std::string& error);
    // "fonts/<name>" from <cookedDir>/fonts/<name>.ttf.
    static std::shared_ptr<Font> Load(const std::string& id, const std::filesystem::path& cookedDir,
                                      std::string& error);
    // Comfortaa Regular: the cooked copy (the folder the app set, else ./cooked), else the system one;
    // nullptr when there is none (text then draws nothing).
    static std::shared_ptr<Font> Default();
    static void SetDefaultSearchFolder(const std::filesystem::path& cookedDir);

    ~Font() override;

    const Glyph& GetGlyph(uint32_t codepoint, int pixelSize);
    float Kerning(uint32_t left, uint32_t right, int pixelSize) const;
    float Ascent(int pixelSize) const;   // above the baseline, positive
    float Descent(int pixelSize) const;  // below the baseline, positive
    float LineHeight(int pixelSize) const;

    // Atlas pages baked so far (for tests and statistics).
    size_t pageCount() const { return m_pages.size(); }

private:
    struct SizeAtlas;
    struct Impl;
    Font() = default;
    SizeAtlas& AtlasFor(int pixelSize);
    std::vector<unsigned char> m_data;
    std::unique_ptr<Impl> m_impl;
    std::map<int, std::unique_ptr<SizeAtlas>> m_sizes;
    std::vector<std::shared_ptr<Texture>> m_pages;
};
