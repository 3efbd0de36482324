/*
 * Turns a string into glyph quads placed in a box whose origin is bottom left with y upward. Build
 * parses the text into characters, Shaped pairs each with a glyph baked at device pixel size,
 * BreakLines cuts the items into index ranges, and each range is measured, aligned and placed.
 * Font metrics arrive in baked pixels and are multiplied by Shaped::scale, so every width and
 * position is in layout units.
 */
#include "platform/render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Utf8.h"
#include "platform/render/Font.h"
#include "platform/render/RichText.h"

namespace {
// The glyph is null for a line break only; index is the position in the tag-free character count.
struct Item {
    uint32_t codepoint;
    Color color;
    int index;
    const Glyph* glyph;
};

// Half-open range of items. The line break or space at which a line was cut belongs to neither
// neighbour.
struct Line {
    size_t begin, end;
};

bool IsSpace(uint32_t cp) {
    return cp == ' ' || cp == '\t';
}

// The characters with their glyphs at the baked size, and the metrics in layout units.
struct Shaped {
    Font& font;
    int bake;
    float scale;  // baked pixels -> layout units
    std::vector<Item> items;

    // Dividing by the rounded bake size keeps the layout at the exact style size: size 10 at
    // rasterScale 1.25 bakes at 13 pixels, and scale is 10/13. The font is held by reference and
    // must outlive this object.
    Shaped(Font& font, const std::vector<RichCharacter>& chars, const TextStyle& style)
        : font(font),
          bake(std::max(1, static_cast<int>(std::lround(style.size * std::max(0.01f, style.rasterScale))))),
          scale(style.size / static_cast<float>(bake)) {
        items.reserve(chars.size());
        for (size_t i = 0; i < chars.size(); ++i) {
            uint32_t cp = chars[i].codepoint;
            // A tab takes the glyph, and so the width, of a single space.
            const Glyph* g = cp == '\n' ? nullptr : &font.GetGlyph(cp == '\t' ? ' ' : cp, bake);
            items.push_back({cp, chars[i].color.value_or(style.color), static_cast<int>(i), g});
        }
    }

    // Needs i > 0, since it reads the item before.
    float Kerning(size_t i) const {
        return font.Kerning(items[i - 1].codepoint, items[i].codepoint, bake) * scale;
    }
    // Item i's advance, kerned against the one before unless it starts the line.
    float Advance(size_t i, size_t lineStart) const {
        if (!items[i].glyph) return 0.0f;
        float a = items[i].glyph->advance * scale;
        if (i > lineStart && items[i - 1].glyph) a += Kerning(i);
        return a;
    }
};

// Greedy line breaking: at line breaks, and with wrapping at the last space of an overfull line,
// else before the character that overflows.
std::vector<Line> BreakLines(const Shaped& shaped, bool wrap, float width) {
    const std::vector<Item>& items = shaped.items;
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
        float a = shaped.Advance(i, lineStart);
        // The 0.01 absorbs float rounding when the box is exactly as wide as the text. Spaces
        // never cause a break, they hang past the edge. A character wider than the box still gets
        // a line, because the first on a line is never pushed down.
        if (wrap && !IsSpace(cp) && pen + a > width + 0.01f && i > lineStart) {
            if (lastSpace >= static_cast<long>(lineStart)) {
                lines.push_back({lineStart, static_cast<size_t>(lastSpace)});
                lineStart = static_cast<size_t>(lastSpace) + 1;
            } else {
                lines.push_back({lineStart, i});
                lineStart = i;
            }
            // What moved to the new line is measured again from its start.
            lastSpace = -1;
            pen = 0;
            // With characters 10 wide and width 50, "aaa bbb" overflows at the second b (50 + 10):
            // the line ends at the space, and the first b is measured again, giving pen 10.
            for (size_t k = lineStart; k < i; ++k) {
                if (IsSpace(items[k].codepoint)) lastSpace = static_cast<long>(k);
                pen += shaped.Advance(k, lineStart);
            }
            a = shaped.Advance(i, lineStart);
        }
        if (IsSpace(cp)) lastSpace = static_cast<long>(i);
        pen += a;
    }
    // Pushed even when empty, so there is at least one line and Build's lines.size() - 1 cannot
    // wrap around.
    lines.push_back({lineStart, items.size()});
    return lines;
}

// A line's width without its trailing spaces, which do not count for alignment.
float LineWidth(const Shaped& shaped, const Line& line) {
    size_t end = line.end;
    while (end > line.begin && IsSpace(shaped.items[end - 1].codepoint)) --end;
    float width = 0;
    for (size_t i = line.begin; i < end; ++i) width += shaped.Advance(i, line.begin);
    return width;
}

// A line wider than the box gives a negative x: box 100 and width 120 start at -10 centred, -20
// right aligned.
float AlignedX(HorizontalAlign align, float box, float width) {
    if (align == HorizontalAlign::Center) return (box - width) * 0.5f;
    if (align == HorizontalAlign::Right) return box - width;
    return 0;
}

// The glyph quads of one line, from x along its baseline.
void PlaceLine(const Shaped& shaped, const Line& line, float x, float baseline, std::vector<GlyphQuad>& out) {
    const float f = shaped.scale;
    for (size_t i = line.begin; i < line.end; ++i) {
        const Item& item = shaped.items[i];
        const Glyph* g = item.glyph;
        // Must move the pen just as Advance does, or aligned lines would not match their measured
        // width.
        if (i > line.begin) x += shaped.Kerning(i);
        if (g && g->page) {
            GlyphQuad q;
            q.page = g->page;
            q.rect = Rect(x + g->offset.x * f, baseline + g->offset.y * f, g->size.x * f, g->size.y * f);
            q.uvMin = g->uvMin;
            q.uvMax = g->uvMax;
            q.color = item.color;
            q.character = item.index;
            out.push_back(q);
        }
        if (g) x += g->advance * f;
    }
}
}  // namespace

std::string TextLayout::StripTags(std::string_view text) {
    std::string out;
    for (const auto& c : ParseRichText(text, true)) AppendUtf8(out, c.codepoint);
    return out;
}

TextLayout TextLayout::Build(std::string_view text, const TextStyle& style, vec2 box) {
    TextLayout layout;
    layout.m_maxVisible = style.maxVisibleCharacters;
    std::shared_ptr<Font> font = style.font ? style.font : Font::Default();
    std::vector<RichCharacter> chars = ParseRichText(text, style.richText);
    // Set before the early return, so the count is right even when nothing can be laid out.
    layout.m_characterCount = static_cast<int>(chars.size());
    if (!font || style.size <= 0) return layout;

    const Shaped shaped(*font, chars, style);
    const std::vector<Line> lines = BreakLines(shaped, style.wordWrap, box.x);

    const float f = shaped.scale;
    const float ascent = font->Ascent(shaped.bake) * f, descent = font->Descent(shaped.bake) * f;
    const float lineAdvance = font->LineHeight(shaped.bake) * f * style.lineSpacing;
    const float blockHeight = ascent + descent + lineAdvance * static_cast<float>(lines.size() - 1);
    float firstBaseline = box.y - ascent;  // top aligned
    if (style.verticalAlignment == VerticalAlign::Middle) firstBaseline -= (box.y - blockHeight) * 0.5f;
    // With ascent 30, descent 10, advance 45 and three lines the block is 130 high. In a box of
    // 200 the first baseline is 170 at the top, 135 in the middle and 100 at the bottom, where the
    // last baseline sits at 10, the descent.
    if (style.verticalAlignment == VerticalAlign::Bottom) firstBaseline -= box.y - blockHeight;

    float widest = 0;
    for (size_t l = 0; l < lines.size(); ++l) {
        const float width = LineWidth(shaped, lines[l]);
        widest = std::max(widest, width);
        PlaceLine(shaped, lines[l], AlignedX(style.alignment, box.x, width),
                  firstBaseline - lineAdvance * static_cast<float>(l), layout.m_glyphs);
    }
    layout.m_lineCount = static_cast<int>(lines.size());
    layout.m_preferred = {widest, blockHeight};
    return layout;
}
