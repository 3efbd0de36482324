#pragma once
// Text in the rectangle: plain or rich (colour tags), aligned, wrapped, with a count of visible
// characters (tags excluded) for the typewriter reveal. Labels take no pointer hits by default, so a
// button's caption never hides the button. A label with a text key shows that key's text in the
// language in use (Texts), looked up again when the language changes. Text that would run out of
// the rectangle (too wide, or wrapped lines too tall) is set smaller, down to 70 %.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/TextLayout.h"
#include "platform/ui/Graphic.h"

class Font;

class Label : public Graphic {
public:
    Label();

    std::string text;
    std::string textKey;         // empty: `text` as it is set
    std::shared_ptr<Font> font;  // nullptr: the default font
    float fontSize = 36;
    HorizontalAlign alignment = HorizontalAlign::Left;
    VerticalAlign verticalAlignment = VerticalAlign::Top;
    bool wordWrap = true;
    bool richText = true;
    float lineSpacing = 1;
    int maxVisibleCharacters = -1;  // < 0: all

    void SetText(std::string value) {
        text = std::move(value);
        textKey.clear();
        m_textArgs.clear();
    }
    // Shows the key's text with its {names} filled in, now and again in each language chosen later.
    void SetTextKey(std::string key, std::vector<std::pair<std::string, std::string>> args = {});
    // `text` looked up again for a key when the language has changed since.
    void SyncText() const;
    // Every label's letters grow by this (the larger-text setting); 1 by default.
    static float TextScale();
    static void SetTextScale(float scale);
    // Characters without tags, as the reveal counts them.
    int characterCount() const;
    // The text without tags.
    std::string plainText() const;

    void Awake() override { SyncText(); }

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
    mutable int m_keyGeneration = -1;
    mutable std::string m_shownKey;
    std::vector<std::pair<std::string, std::string>> m_textArgs;
};
