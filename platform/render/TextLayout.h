#pragma once
// Lays out (rich) text in a box: UTF-8, colour tags, alignment, word wrap and line spacing.
// Rich-text tags: <color="red">, <color=red>, <color=#4485DE>, <color=#4485DE80>, </color>; an
// unclosed tag colours to the end. Other text in angle brackets is shown as it is.
// Characters are counted without tags (spaces and line breaks included): characterCount() and
// TextStyle::maxVisibleCharacters use the same count, for the typewriter reveal.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/render/Rect.h"

class Font;
class Texture;

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextStyle {
    std::shared_ptr<Font> font;  // nullptr: Font::Default()
    float size = 36;             // em height in pixels
    Color color = Color::Black();
    HorizontalAlign alignment = HorizontalAlign::Left;
    VerticalAlign verticalAlignment = VerticalAlign::Top;
    bool wordWrap = true;
    float lineSpacing = 1;  // multiple of the font's line height
    bool richText = true;
    int maxVisibleCharacters = -1;  // < 0: all
    // Screen pixels per layout pixel (the canvas scale): glyphs are baked at size × rasterScale so
    // scaled text stays sharp; the layout itself stays in unscaled units.
    float rasterScale = 1;
};

struct GlyphQuad {
    Texture* page = nullptr;
    Rect rect;  // pixels, relative to the bottom-left corner of the box
    vec2 uvMin{0}, uvMax{0};
    Color color;
    int character = 0;  // index in the tag-free character count
};

class TextLayout {
public:
    TextLayout() = default;
    // The box is the label's rectangle size; without wrapping lines may run past its width.
    static TextLayout Build(std::string_view text, const TextStyle& style, vec2 box);

    // Glyphs of every character with pixels (spaces have none), in character order. Drawing shows
    // those whose `character` is below maxVisibleCharacters().
    const std::vector<GlyphQuad>& glyphs() const { return m_glyphs; }
    int maxVisibleCharacters() const { return m_maxVisible; }
    // Changes the reveal without laying out again (< 0: all).
    void SetMaxVisibleCharacters(int count) { m_maxVisible = count; }
    // Characters without tags, for the typewriter reveal.
    int characterCount() const { return m_characterCount; }
    int lineCount() const { return m_lineCount; }
    // The width of the longest line and the height of all lines.
    vec2 preferredSize() const { return m_preferred; }

    // The text with tags removed (UTF-8).
    static std::string StripTags(std::string_view text);

private:
    std::vector<GlyphQuad> m_glyphs;
    int m_characterCount = 0;
    int m_maxVisible = -1;
    int m_lineCount = 0;
    vec2 m_preferred{0};
};
