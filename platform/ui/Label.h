#pragma once
// Text in the rectangle: plain or rich (colour tags), aligned, wrapped, with a count of visible
// characters (tags excluded) for the typewriter reveal. Labels take no pointer hits by default, so a
// button's caption never hides the button.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/TextLayout.h"
#include "platform/ui/Graphic.h"

class Font;

class Label : public Graphic {
public:
    Label();

    std::string text;
    std::shared_ptr<Font> font;  // nullptr: the default font
    float fontSize = 36;
    HorizontalAlign alignment = HorizontalAlign::Left;
    VerticalAlign verticalAlignment = VerticalAlign::Top;
    bool wordWrap = true;
    bool richText = true;
    float lineSpacing = 1;
    int maxVisibleCharacters = -1;  // < 0: all

    void SetText(std::string value) { text = std::move(value); }
    // Characters without tags, as the reveal counts them.
    int characterCount() const;
    // The text without tags.
    std::string plainText() const;

    TextStyle Style() const;
    // Laid out for the rectangle's current size (cached until something changes).
    const TextLayout& Layout() const;

    void Draw(ScreenRenderer& renderer, const glm::mat3& toScreen, float groupAlpha) override;
    float PreferredSize(int axis) const override;
    bool HasLayoutSize() const override { return true; }

    // Laid out for a box of that size; the last few are kept, as layout asks for the same ones often.
    const TextLayout& LayoutFor(vec2 box) const;

private:
    struct Cached {
        std::string text;
        TextStyle style;
        vec2 box{-1};
        TextLayout layout;
    };
    mutable std::vector<Cached> m_cache;  // most recent last
};
