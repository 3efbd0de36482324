/*
 * Measures and paints one line of text with stb_truetype. The constructor loads the font and works
 * out the scale and line metrics once; Width and Draw then walk the text byte by byte, taking each
 * byte as a codepoint. Both add up the same advances and kerning, so text centred by Width lands
 * where Draw paints it. A change to one sum has to be made in the other as well.
 */
#include "tools/contactsheet/LabelFont.h"

#include <stb_truetype.h>

#include <cmath>

#include "tools/cookkit/CookError.h"
#include "tools/cookkit/CookFiles.h"

// info keeps pointing into bytes, so the font data must stay alive and unmoved as long as info is
// used.
struct LabelFont::Impl {
    std::string bytes;
    stbtt_fontinfo info{};
    float scale = 1;
    int ascent = 0;
};

LabelFont::LabelFont(const std::filesystem::path& ttf, float pixelHeight) : m_impl(new Impl) {
    // The destructor does not run for an object whose constructor throws, so m_impl is freed here
    // before the error goes on.
    try {
        m_impl->bytes = CookFiles::Read(ttf);
        auto* data = reinterpret_cast<const unsigned char*>(m_impl->bytes.data());
        if (!stbtt_InitFont(&m_impl->info, data, stbtt_GetFontOffsetForIndex(data, 0)))
            throw CookError("load font", ttf.string(), "it is not a TrueType font");
    } catch (...) {
        delete m_impl;
        throw;
    }
    m_impl->scale = stbtt_ScaleForPixelHeight(&m_impl->info, pixelHeight);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&m_impl->info, &ascent, &descent, &gap);
    m_impl->ascent = static_cast<int>(std::ceil(ascent * m_impl->scale));
    // descent is negative below the baseline, so subtracting it adds: 800 and -200 font units make
    // a line of 1000 units before scaling.
    m_lineHeight = static_cast<int>(std::ceil((ascent - descent) * m_impl->scale));
}

LabelFont::~LabelFont() {
    delete m_impl;
}

int LabelFont::Width(std::string_view text) const {
    float x = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&m_impl->info, static_cast<unsigned char>(text[i]), &advance, &bearing);
        x += advance * m_impl->scale;
        // Kerning belongs to a pair, so the last character has none.
        if (i + 1 < text.size())
            x += m_impl->scale * stbtt_GetCodepointKernAdvance(&m_impl->info,
                                                               static_cast<unsigned char>(text[i]),
                                                               static_cast<unsigned char>(text[i + 1]));
    }
    // Rounded up once at the end, so that rounding errors don't add up over the characters; empty
    // text gives 0.
    return static_cast<int>(std::ceil(x));
}

void LabelFont::Draw(Image& image, int x, int y, std::string_view text, const unsigned char rgb[3]) const {
    float pen = static_cast<float>(x);
    // Glyph offsets count from the baseline, with yoff negative above it, so the top of the line
    // box is moved down by the ascent.
    int baseline = y + m_impl->ascent;
    for (size_t i = 0; i < text.size(); ++i) {
        int c = static_cast<unsigned char>(text[i]);
        int w = 0, h = 0, xoff = 0, yoff = 0;
        unsigned char* glyph =
            stbtt_GetCodepointBitmap(&m_impl->info, m_impl->scale, m_impl->scale, c, &w, &h, &xoff, &yoff);
        int gx = static_cast<int>(std::lround(pen)) + xoff, gy = baseline + yoff;
        // A glyph without ink, such as a space, has no rows or columns to paint and only moves the
        // pen.
        for (int row = 0; row < h; ++row) {
            for (int col = 0; col < w; ++col) {
                int px = gx + col, py = gy + row;
                if (px < 0 || py < 0 || px >= image.width || py >= image.height) continue;
                // The glyph bitmap holds coverage from 0 to 255, used here as alpha; the image's
                // own alpha is left alone.
                int a = glyph[row * w + col];
                std::uint8_t* d = image.At(px, py);
                for (int k = 0; k < 3; ++k)
                    d[k] = static_cast<std::uint8_t>((rgb[k] * a + d[k] * (255 - a)) / 255);
            }
        }
        stbtt_FreeBitmap(glyph, nullptr);
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&m_impl->info, c, &advance, &bearing);
        // The pen keeps its fraction and is rounded only to place a glyph.
        pen += advance * m_impl->scale;
        if (i + 1 < text.size())
            pen += m_impl->scale *
                   stbtt_GetCodepointKernAdvance(&m_impl->info, c, static_cast<unsigned char>(text[i + 1]));
    }
}
