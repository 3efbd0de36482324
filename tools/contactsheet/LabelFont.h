#pragma once
// Draws short single-line labels with a TrueType font into an Image.
#include <filesystem>
#include <string>
#include <string_view>

#include "tools/cookkit/Image.h"

class LabelFont {
public:
    // Throws CookError naming the file when it is missing or not a font.
    LabelFont(const std::filesystem::path& ttf, float pixelHeight);
    ~LabelFont();
    LabelFont(const LabelFont&) = delete;
    LabelFont& operator=(const LabelFont&) = delete;

    int Width(std::string_view text) const;
    int Height() const { return m_lineHeight; }
    // (x, y) is the top-left of the line box; ASCII only, which is all sprite names use.
    void Draw(Image& image, int x, int y, std::string_view text, const unsigned char rgb[3]) const;

private:
    struct Impl;
    Impl* m_impl;
    int m_lineHeight = 0;
};
