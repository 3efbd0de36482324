/*
 * Loads a TrueType font and bakes its glyphs into shared atlas pages the first time each character
 * and size is asked for. GetGlyph finds or makes the atlas for the size, rasterises a new glyph at
 * the packing pen, marks the touched rows for upload and caches the result. The pen and the pages
 * are common to all sizes, so one page can mix them, and only the last page is ever filled. The
 * line metrics and kerning are scaled from font units and bake nothing.
 */
#include "platform/render/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/render/Texture.h"

namespace {
constexpr int kPageSize = 1024;
constexpr int kPadding = 1;
std::filesystem::path g_defaultFolder;
}  // namespace

// stb_truetype's info keeps a pointer into m_data instead of copying it, so those bytes must not
// be changed or moved once the font is initialised.
struct Font::Impl {
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    // Shelf packing across every size, page after page.
    int penX = kPadding, penY = kPadding, shelf = 0;
};

struct Font::SizeAtlas {
    float scale = 1;
    std::unordered_map<uint32_t, Glyph> glyphs;
};

std::shared_ptr<Font> Font::FromFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "the font file " + file.string() + " does not exist";
        return nullptr;
    }
    // The constructor is private, so make_shared cannot reach it.
    std::shared_ptr<Font> font(new Font());
    font->m_data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    font->m_impl = std::make_unique<Impl>();
    int offset = stbtt_GetFontOffsetForIndex(font->m_data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&font->m_impl->info, font->m_data.data(), offset)) {
        error = file.string() + " is not a TrueType font";
        return nullptr;
    }
    stbtt_GetFontVMetrics(&font->m_impl->info, &font->m_impl->ascent, &font->m_impl->descent,
                          &font->m_impl->lineGap);
    font->id = "fonts/" + file.stem().string();
    return font;
}

std::shared_ptr<Font> Font::Load(const std::string& id, const std::filesystem::path& cookedDir,
                                 std::string& error) {
    auto font = FromFile(cookedDir / (id + ".ttf"), error);
    // FromFile names the font after the bare file name; the requested id replaces that, so any
    // subfolder in it is kept.
    if (font) font->id = id;
    return font;
}

void Font::SetDefaultSearchFolder(const std::filesystem::path& cookedDir) {
    g_defaultFolder = cookedDir;
}

std::shared_ptr<Font> Font::Default() {
    static std::shared_ptr<Font> font;
    // Optional, so that a first search with no folder set differs from no search yet. A failed
    // search is remembered too: the error is logged once, not at every call, until the folder
    // changes.
    static std::optional<std::filesystem::path> searched;  // the folder the last search was for
    if (searched == g_defaultFolder) return font;
    searched = g_defaultFolder;
    font.reset();
    std::vector<std::filesystem::path> candidates;
    if (!g_defaultFolder.empty()) candidates.push_back(g_defaultFolder / "fonts" / "Comfortaa-Regular.ttf");
    // The cooked folder of a run from the build folder (the asset database's default root).
    candidates.push_back(std::filesystem::path("cooked") / "fonts" / "Comfortaa-Regular.ttf");
    candidates.push_back("/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf");
    for (const auto& c : candidates) {
        std::string error;
        if ((font = FromFile(c, error))) return font;
    }
    Log::Error(
        "Failed to load font 'fonts/Comfortaa-Regular': it is in neither the cooked folder nor the system's "
        "fonts (install fonts-comfortaa); text is not drawn.");
    return font;
}

// Defined here because Impl and SizeAtlas are incomplete in the header, and their unique_ptrs need
// the full types to delete them.
Font::~Font() = default;

Font::SizeAtlas& Font::AtlasFor(int pixelSize) {
    auto& slot = m_sizes[pixelSize];
    if (!slot) {
        slot = std::make_unique<SizeAtlas>();
        // Scales the em square, not ascent plus descent, to pixelSize: with 1000 units to the em,
        // size 20 gives 0.02.
        slot->scale = stbtt_ScaleForMappingEmToPixels(&m_impl->info, static_cast<float>(pixelSize));
    }
    return *slot;
}

// The returned reference stays valid while the font lives: the atlas sits behind a unique_ptr, and
// an unordered_map does not move its elements when it grows.
const Glyph& Font::GetGlyph(uint32_t codepoint, int pixelSize) {
    pixelSize = std::max(1, pixelSize);
    SizeAtlas& atlas = AtlasFor(pixelSize);
    auto it = atlas.glyphs.find(codepoint);
    if (it != atlas.glyphs.end()) return it->second;

    Glyph g;
    int index = stbtt_FindGlyphIndex(&m_impl->info, static_cast<int>(codepoint));
    g.found = index != 0;
    // A missing character gets a copy of the '?' entry, sharing its pixels, under its own
    // codepoint. The recursion is one level deep, since '?' itself skips this branch; if the font
    // lacks '?' too, glyph 0 is baked.
    if (!g.found && codepoint != '?') {
        g = GetGlyph('?', pixelSize);
        g.found = false;
        return atlas.glyphs.emplace(codepoint, g).first->second;
    }
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&m_impl->info, index, &advance, &bearing);
    g.advance = advance * atlas.scale;
    int x0, y0, x1, y1;
    stbtt_GetGlyphBitmapBox(&m_impl->info, index, atlas.scale, atlas.scale, &x0, &y0, &x1, &y1);
    int w = x1 - x0, h = y1 - y0;
    // Empty glyphs, and those too big for a page, skip the baking: they keep their advance but
    // have no page.
    if (w > 0 && h > 0 && w + 2 * kPadding <= kPageSize && h + 2 * kPadding <= kPageSize) {
        Impl& p = *m_impl;
        // Closes the shelf before the page test, which depends on the new penY. Example: at penX
        // 1000 a glyph 30 wide would need 1031 of 1024, so it starts the next shelf.
        if (p.penX + w + kPadding > kPageSize) {
            p.penX = kPadding;
            p.penY += p.shelf + kPadding;
            p.shelf = 0;
        }
        if (m_pages.empty() || p.penY + h + kPadding > kPageSize) {
            // Rows are kept in memory as shelves reach them: most pages hold a few sizes only.
            m_pages.push_back(Texture::BlankCoverage(kPageSize, kPageSize, 0));
            p.penX = p.penY = kPadding;
            p.shelf = 0;
        }
        Texture& page = *m_pages.back();
        // The padding row below is kept too: filtering at the glyph's edge reads it.
        const int keptRows = static_cast<int>(page.pixels().size() / kPageSize);
        const int needRows = p.penY + h + kPadding;
        // Must come before the write pointer is taken, since growing may move the buffer.
        if (keptRows < needRows) page.pixels().resize(static_cast<size_t>(needRows) * kPageSize, 0);
        // Coverage straight into the page: it is drawn as premultiplied white.
        unsigned char* at = page.pixels().data() + static_cast<size_t>(p.penY) * kPageSize + p.penX;
        stbtt_MakeGlyphBitmap(&m_impl->info, at, w, h, kPageSize, atlas.scale, atlas.scale, index);
        // Rows newly kept go up too: GL leaves a fresh texture's rows undefined.
        page.MarkRowsDirty(std::min(p.penY, keptRows),
                           std::max(p.penY + h, keptRows < needRows ? needRows : 0));
        g.page = &page;
        // Row 0 is the top of the bitmap, so the glyph's bottom edge has the larger v and uvMin.y
        // exceeds uvMax.y.
        g.uvMin = {static_cast<float>(p.penX) / kPageSize, static_cast<float>(p.penY + h) / kPageSize};
        g.uvMax = {static_cast<float>(p.penX + w) / kPageSize, static_cast<float>(p.penY) / kPageSize};
        // stb's y runs downwards from the baseline: a box from -12 to 3 is 15 high and its bottom
        // lies at -3 in our upward y.
        g.offset = {static_cast<float>(x0), static_cast<float>(-y1)};
        g.size = {static_cast<float>(w), static_cast<float>(h)};
        p.penX += w + kPadding;
        p.shelf = std::max(p.shelf, h);
    }
    return atlas.glyphs.emplace(codepoint, g).first->second;
}

float Font::Kerning(uint32_t left, uint32_t right, int pixelSize) const {
    // Only looks the size up, so asking for kerning creates no atlas.
    auto it = m_sizes.find(std::max(1, pixelSize));
    float scale = it != m_sizes.end()
                      ? it->second->scale
                      : stbtt_ScaleForMappingEmToPixels(&m_impl->info, static_cast<float>(pixelSize));
    return stbtt_GetCodepointKernAdvance(&m_impl->info, static_cast<int>(left), static_cast<int>(right)) *
           scale;
}

float Font::Ascent(int pixelSize) const {
    return m_impl->ascent * stbtt_ScaleForMappingEmToPixels(&m_impl->info, static_cast<float>(pixelSize));
}

float Font::Descent(int pixelSize) const {
    // stb gives the descent as a negative number, hence the sign here and the subtraction in
    // LineHeight.
    return -m_impl->descent * stbtt_ScaleForMappingEmToPixels(&m_impl->info, static_cast<float>(pixelSize));
}

float Font::LineHeight(int pixelSize) const {
    float s = stbtt_ScaleForMappingEmToPixels(&m_impl->info, static_cast<float>(pixelSize));
    return (m_impl->ascent - m_impl->descent + m_impl->lineGap) * s;
}
