/*
 * Turns a label's settings into laid-out text, then measures or draws it. Drawing, counting
 * characters and the size wishes all go through LayoutFor, which brings the text up to date with
 * its key, gathers a style, and reuses a kept layout whose text, style and box all match. On a
 * miss it builds one, with smaller letters when the glyphs leave the box. The returned reference
 * points into the cache, so it holds only until the next LayoutFor call on that label.
 */
#include "platform/ui/Label.h"

#include <algorithm>

#include "platform/content/TextTable.h"
#include "platform/core/Reflect.h"
#include "platform/render/Font.h"
#include "platform/render/ScreenRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {
constexpr float kUnbounded = 1e6f;
// Measuring and drawing here ask for up to three boxes: unbounded, current width with unbounded
// height, and the rectangle itself. With fewer entries they would push each other out.
constexpr size_t kCacheSize = 3;
constexpr float kSmallest = 0.7f;
float g_textScale = 1;

// Covers each field that Style() sets; one added there but not here would let LayoutFor return a
// layout built with the old value.
bool SameStyle(const TextStyle& a, const TextStyle& b) {
    return a.font == b.font && a.size == b.size && a.color == b.color && a.alignment == b.alignment &&
           a.verticalAlignment == b.verticalAlignment && a.wordWrap == b.wordWrap &&
           a.lineSpacing == b.lineSpacing && a.richText == b.richText &&
           a.maxVisibleCharacters == b.maxVisibleCharacters && a.rasterScale == b.rasterScale;
}
}  // namespace

Label::Label() {
    color = Color::Black();
    raycastTarget = false;
}

float Label::TextScale() {
    return g_textScale;
}

void Label::SetTextScale(float scale) {
    // Zero, negative and NaN become 1. Cached layouts need no clearing, since the scale is part of
    // the style's size and stops matching.
    g_textScale = scale > 0 ? scale : 1;
}

void Label::SyncText() const {
    if (textKey.empty()) return;
    if (m_keyGeneration == Texts::Generation() && m_shownKey == textKey) return;
    m_keyGeneration = Texts::Generation();
    m_shownKey = textKey;
    // The shown text follows the key; the object itself is never const.
    const_cast<Label*>(this)->text = Texts::Format(textKey, m_textArgs);
}

void Label::SetTextKey(std::string key, std::vector<std::pair<std::string, std::string>> args) {
    textKey = std::move(key);
    m_textArgs = std::move(args);
    // Forces a lookup: the same key with new arguments would otherwise count as already shown and
    // keep its old text.
    m_keyGeneration = -1;
    SyncText();
}

TextStyle Label::Style() const {
    TextStyle s;
    s.font = font;
    s.size = fontSize * g_textScale;
    s.color = color * tint();
    s.alignment = alignment;
    s.verticalAlignment = verticalAlignment;
    s.wordWrap = wordWrap;
    s.lineSpacing = lineSpacing;
    s.richText = richText;
    s.maxVisibleCharacters = maxVisibleCharacters;
    // Baked at the canvas's scale so that text on a large screen stays sharp.
    const Canvas* c = canvas();
    s.rasterScale = c && c->scaleFactor() > 0 ? c->scaleFactor() : 1.0f;
    return s;
}

const TextLayout& Label::LayoutFor(vec2 box) const {
    SyncText();
    TextStyle style = Style();
    for (size_t i = 0; i < m_cache.size(); ++i) {
        Cached& c = m_cache[i];
        if (c.box == box && c.text == text && SameStyle(c.style, style)) {
            if (i + 1 != m_cache.size()) std::swap(m_cache[i], m_cache.back());
            return m_cache.back().layout;
        }
    }
    if (m_cache.size() >= kCacheSize) m_cache.erase(m_cache.begin());
    TextLayout layout = TextLayout::Build(text, style, box);
    // Text whose letters run out of its box (a line too wide, lines or larger letters too tall) is set
    // smaller, down to kSmallest, so a longer translation or larger text still fits.
    auto overflows = [&box](const TextLayout& l) {
        // A box with no real width is never shrunk for: a label without a rectangle gets 0, and
        // the preferred width is measured at kUnbounded. Measuring the preferred height can still
        // shrink a line that is too wide.
        if (box.x <= 0 || box.x >= kUnbounded) return false;
        const bool tall = box.y > 0 && box.y < kUnbounded;
        for (const GlyphQuad& g : l.glyphs()) {
            if (g.rect.xMin() < -1 || g.rect.xMax() > box.x + 1) return true;
            if (tall && (g.rect.yMin() < -1 || g.rect.yMax() > box.y + 1)) return true;
        }
        return false;
    };
    if (overflows(layout)) {
        const float wide = layout.preferredSize().x;
        // Text 250 wide in a box of 200 starts at 0.8, then tries 0.75 and 0.7; text 400 wide
        // starts at 0.7 at once. If the width fits and only glyphs stick out, the first try is
        // 0.95. At 0.7 the result is kept even if it still overflows, which ends the loop.
        float scale = wide > box.x ? std::max(kSmallest, box.x / wide) : 0.95f;
        TextStyle smaller = style;
        for (;;) {
            smaller.size = style.size * scale;
            layout = TextLayout::Build(text, smaller, box);
            if (!overflows(layout) || scale <= kSmallest) break;
            scale = std::max(kSmallest, scale - 0.05f);
        }
    }
    // Filed under the requested style, not the shrunken one, so the same request finds it again.
    m_cache.push_back({text, style, box, std::move(layout)});
    return m_cache.back().layout;
}

const TextLayout& Label::Layout() const {
    RectTransform* rt = rectTransform();
    return LayoutFor(rt ? rt->size() : vec2(0));
}

int Label::characterCount() const {
    return Layout().characterCount();
}

std::string Label::plainText() const {
    SyncText();
    return richText ? TextLayout::StripTags(text) : text;
}

void Label::Draw(ScreenRenderer& renderer, const glm::mat3& toScreen, float groupAlpha) {
    RectTransform* rt = rectTransform();
    SyncText();
    if (!rt || text.empty()) return;
    ScreenPaint paint;
    // Colour and tint already went into the style the layout was built with, so only the group
    // alpha is passed here.
    paint.color = Color(1, 1, 1, groupAlpha);
    paint.transform = toScreen;
    renderer.DrawText(Layout(), rt->rect(), paint);
}

float Label::PreferredSize(int axis) const {
    if (axis == 0) return LayoutFor({kUnbounded, kUnbounded}).preferredSize().x;
    RectTransform* rt = rectTransform();
    // Wrapping makes the height depend on the current width, so the width must be settled before
    // the height is asked for.
    float width = wordWrap && rt ? rt->size().x : kUnbounded;
    return LayoutFor({width, kUnbounded}).preferredSize().y;
}

MAKEOVER_ENUM(HorizontalAlign, {"Left", HorizontalAlign::Left}, {"Center", HorizontalAlign::Center},
              {"Right", HorizontalAlign::Right});
MAKEOVER_ENUM(VerticalAlign, {"Top", VerticalAlign::Top}, {"Middle", VerticalAlign::Middle},
              {"Bottom", VerticalAlign::Bottom});

MAKEOVER_COMPONENT(Label, Graphic) {
    type.Field("text", &Label::text);
    type.Field("textKey", &Label::textKey);
    type.Field("font", &Label::font).Optional();
    type.Field("fontSize", &Label::fontSize);
    type.Field("alignment", &Label::alignment);
    type.Field("verticalAlignment", &Label::verticalAlignment);
    type.Field("wordWrap", &Label::wordWrap);
    type.Field("richText", &Label::richText);
    type.Field("lineSpacing", &Label::lineSpacing);
    type.Field("maxVisibleCharacters", &Label::maxVisibleCharacters);
}
