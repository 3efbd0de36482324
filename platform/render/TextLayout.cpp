/*
 * Breaks text into lines and places a quad for each glyph that has a page, in layout units with y
 * pointing up from the bottom of the box. Build parses the text into characters, looks up their
 * glyphs at a whole pixel size, finds the line ranges, then walks each range again to align it and
 * emit quads. Breaking and measuring share one advance rule, and placement adds the same kerning
 * and advances, so the three agree on widths. StripTags uses the same parser but only writes the
 * characters back as UTF-8.
 */
#include "platform/render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Font.h"
#include "platform/render/RichText.h"

namespace {
struct Item {
    uint32_t codepoint;
    Color color;
    int index;
    const Glyph* glyph;
};

bool IsSpace(uint32_t cp) {
    return cp == ' ' || cp == '\t';
}
}  // namespace

std::string TextLayout::StripTags(std::string_view text) {
    std::string out;
    for (const auto& c : ParseRichText(text, true)) {
        uint32_t cp = c.codepoint;
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            // Three bytes carry 4, 6 and 6 bits: 0x20AC becomes E2 82 AC.
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

TextLayout TextLayout::Build(std::string_view text, const TextStyle& style, vec2 box) {
    TextLayout layout;
    // The limit is only stored; lines and quads are built for the full text, so it does not change
    // the layout.
    layout.m_maxVisible = style.maxVisibleCharacters;
    std::shared_ptr<Font> font = style.font ? style.font : Font::Default();
    std::vector<RichCharacter> chars = ParseRichText(text, style.richText);
    layout.m_characterCount = static_cast<int>(chars.size());
    if (!font || style.size <= 0) return layout;

    // Glyphs are baked at a whole pixel size, and `f` undoes the rounding: size 12 at scale 1.3
    // bakes at 16, with f 0.75. The lower bounds keep the bake at 1 or more, so `f` never divides
    // by zero.
    int bake = std::max(1, static_cast<int>(std::lround(style.size * std::max(0.01f, style.rasterScale))));
    float f = style.size / static_cast<float>(bake);  // baked pixels → layout units

    std::vector<Item> items;
    items.reserve(chars.size());
    for (size_t i = 0; i < chars.size(); ++i) {
        uint32_t cp = chars[i].codepoint;
        // A newline has no glyph and a tab borrows the space's. The pointers are used until the
        // end of Build, so the references GetGlyph returns must stay valid while later glyphs are
        // fetched.
        const Glyph* g = cp == '\n' ? nullptr : &font->GetGlyph(cp == '\t' ? ' ' : cp, bake);
        items.push_back({cp, chars[i].color.value_or(style.color), static_cast<int>(i), g});
    }
    // Includes kerning with the previous character, except at the line's start, so a width depends
    // on where the line begins.
    auto advance = [&](size_t i, size_t lineStart) {
        if (!items[i].glyph) return 0.0f;
        float a = items[i].glyph->advance * f;
        if (i > lineStart && items[i - 1].glyph)
            a += font->Kerning(items[i - 1].codepoint, items[i].codepoint, bake) * f;
        return a;
    };

    // Greedy line breaking: at the last space of an overfull line, else before the character.
    struct Line {
        // Half open; the space or newline a line breaks at belongs to neither line.
        size_t begin, end;
    };
    std::vector<Line> lines;
    size_t lineStart = 0;
    float pen = 0;
    long lastSpace = -1;
    for (size_t i = 0; i < items.size(); ++i) {
        uint32_t cp = items[i].codepoint;
        if (cp == '\n') {
            lines.push_back({lineStart, i});
            lineStart = i + 1;
            pen = 0;
            lastSpace = -1;
            continue;
        }
        float a = advance(i, lineStart);
        // Spaces may overhang the box without wrapping. Requiring `i > lineStart` leaves at least
        // one character on a line, even in a box narrower than a glyph.
        if (style.wordWrap && !IsSpace(cp) && pen + a > box.x + 0.01f && i > lineStart) {
            if (lastSpace >= static_cast<long>(lineStart)) {
                lines.push_back({lineStart, static_cast<size_t>(lastSpace)});
                lineStart = static_cast<size_t>(lastSpace) + 1;
            } else {
                lines.push_back({lineStart, i});
                lineStart = i;
            }
            lastSpace = -1;
            pen = 0;
            // Measures again what moved to the new line. With unit advances and a box 4 wide, "aa
            // bb" overflows at the last b: the first line is [0, 2), the next starts at 3 and
            // `pen` restarts at 1.
            for (size_t k = lineStart; k < i; ++k) {
                if (IsSpace(items[k].codepoint)) lastSpace = static_cast<long>(k);
                pen += advance(k, lineStart);
            }
            a = advance(i, lineStart);
        }
        if (IsSpace(cp)) lastSpace = static_cast<long>(i);
        pen += a;
    }
    // Always added, so `lines` is never empty and `lines.size() - 1` below cannot wrap around;
    // empty text counts as one line.
    lines.push_back({lineStart, items.size()});

    float ascent = font->Ascent(bake) * f, descent = font->Descent(bake) * f;
    float lineAdvance = font->LineHeight(bake) * f * style.lineSpacing;
    // With ascent 8, descent 2, line advance 12 and three lines the block is 34 high. Bottom
    // aligned in a box 100 high, the baselines are 26, 14 and 2, and the last descent ends at 0.
    float blockHeight = ascent + descent + lineAdvance * static_cast<float>(lines.size() - 1);
    float firstBaseline = box.y - ascent;  // top aligned
    if (style.verticalAlignment == VerticalAlign::Middle) firstBaseline -= (box.y - blockHeight) * 0.5f;
    if (style.verticalAlignment == VerticalAlign::Bottom) firstBaseline -= box.y - blockHeight;

    float widest = 0;
    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        size_t end = line.end;
        while (end > line.begin && IsSpace(items[end - 1].codepoint)) --end;  // trailing spaces don't align
        float width = 0;
        for (size_t i = line.begin; i < end; ++i) width += advance(i, line.begin);
        widest = std::max(widest, width);
        float x = 0;
        if (style.alignment == HorizontalAlign::Center) x = (box.x - width) * 0.5f;
        if (style.alignment == HorizontalAlign::Right) x = box.x - width;
        float baseline = firstBaseline - lineAdvance * static_cast<float>(l);
        for (size_t i = line.begin; i < line.end; ++i) {
            const Glyph* g = items[i].glyph;
            // No glyph test is needed, since newlines are never inside a line's range.
            if (i > line.begin) x += font->Kerning(items[i - 1].codepoint, items[i].codepoint, bake) * f;
            // A glyph without a page gives no quad but still moves `x` on.
            if (g && g->page) {
                GlyphQuad q;
                q.page = g->page;
                q.rect = Rect(x + g->offset.x * f, baseline + g->offset.y * f, g->size.x * f, g->size.y * f);
                q.uvMin = g->uvMin;
                q.uvMax = g->uvMax;
                q.color = items[i].color;
                q.character = items[i].index;
                layout.m_glyphs.push_back(q);
            }
            if (g) x += g->advance * f;
        }
    }
    layout.m_lineCount = static_cast<int>(lines.size());
    // The width leaves out trailing spaces and is taken after wrapping, so with word wrap on it
    // depends on the box.
    layout.m_preferred = {widest, blockHeight};
    return layout;
}
