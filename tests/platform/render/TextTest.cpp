/*
 * Follows text from a tagged string to placed glyphs, without drawing anything. ParseRichText
 * yields characters with an optional colour, and TextLayout::Build sets text in a box of a given
 * size and reports glyphs, lines and preferred size. The layout tests share one style from the
 * fixture: it is set up anew for each test, but a change made inside a test stays in force for the
 * builds after it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/Font.h"
#include "platform/render/RichText.h"
#include "platform/render/TextLayout.h"

namespace {
const Color kTagBlue = *Color::FromHex("#4485DE");

// One letter per character: '-' uncoloured, 'R' red, 'B' #4485DE, '?' anything else.
std::string ColourPattern(const std::vector<RichCharacter>& chars) {
    std::string out;
    for (const auto& c : chars) {
        // A missing colour has to be ruled out first, as the branches below dereference it.
        if (!c.color)
            out += '-';
        else if (*c.color == Color::Red())
            out += 'R';
        else if (*c.color == kTagBlue)
            out += 'B';
        else
            out += '?';
    }
    return out;
}
}  // namespace

TEST(RichTextTest, ColourTagsAndWhatCountsAsText) {
    struct Case {
        const char* text;
        const char* plain;
        const char* colours;
    };
    // The nested case shows that a closing tag returns to the colour around it: b is blue, c is
    // red again and d has none. A closing tag with nothing open is dropped, while a tag whose
    // colour cannot be read stays as text, one pattern letter for each of its characters.
    const Case cases[] = {
        {"a<color=\"red\">bc</color>d", "abcd", "-RR-"},
        {"<color=red>ab", "ab", "RR"},  // unclosed: to the end
        {"<color=#4485DE>x</color><color='red'>y", "xy", "BR"},
        {"<color=red>a<color=#4485DE>b</color>c</color>d", "abcd", "RBR-"},
        {"</color>x", "x", "-"},
        {"<b>x</b>", "<b>x</b>", "--------"},              // other tags are text
        {"<color=#12>x", "<color=#12>x", "------------"},  // not a colour
        {"<color=nosuch>x", "<color=nosuch>x", "---------------"},
        {"a < b", "a < b", "-----"},
        {"\xC3\xA9<color=red>\xC3\xBC", "\xC3\xA9\xC3\xBC", "-R"},  // UTF-8: two characters
    };
    for (const Case& c : cases) {
        auto chars = ParseRichText(c.text, true);
        EXPECT_EQ(TextLayout::StripTags(c.text), c.plain) << c.text;
        EXPECT_EQ(ColourPattern(chars), c.colours) << c.text;
    }
    EXPECT_EQ(ParseRichText("<color=red>x", false).size(), 12u);  // plain text keeps its tags
    // A byte that is not valid UTF-8 becomes U+FFFD, the replacement character.
    EXPECT_EQ(ParseRichText("a\xFF", true).back().codepoint, 0xFFFDu);
}

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        style.font = Font::Default();
        // A failure here makes GoogleTest skip the test body, so the tests can use the font
        // without checking it.
        ASSERT_TRUE(style.font) << "the cooked font is missing";
        style.size = 40;
        style.color = Color::Black();
    }
    // Smallest left edge of the glyph boxes; a layout without glyphs gives the starting value 1e9.
    static float Left(const TextLayout& l) {
        float x = 1e9f;
        for (const auto& g : l.glyphs()) x = std::min(x, g.rect.x);
        return x;
    }
    static float Right(const TextLayout& l) {
        float x = -1e9f;
        for (const auto& g : l.glyphs()) x = std::max(x, g.rect.xMax());
        return x;
    }
    TextStyle style;
};

TEST_F(TextLayoutTest, CountsCharactersWithoutTagsAndRevealsThatMany) {
    TextLayout l = TextLayout::Build("Hi <color=#4485DE>you</color>!", style, {600, 100});
    EXPECT_EQ(l.characterCount(), 7);  // "Hi you!"
    ASSERT_EQ(l.glyphs().size(), 6u);  // the space has no pixels
    EXPECT_EQ(l.glyphs()[2].color, kTagBlue);
    EXPECT_EQ(l.glyphs()[2].character, 3);  // indices count the space, not the tag
    // Glyph 5 is the "!" after the closing tag, back in the style's own colour.
    EXPECT_EQ(l.glyphs()[5].color, Color::Black());
    style.maxVisibleCharacters = 4;
    EXPECT_EQ(TextLayout::Build("Hi <color=red>you</color>!", style, {600, 100}).maxVisibleCharacters(), 4);
}

TEST_F(TextLayoutTest, WrapsAtSpacesAlignsAndSpacesLines) {
    const char* text = "one two three";
    TextLayout wide = TextLayout::Build(text, style, {1000, 300});
    EXPECT_EQ(wide.lineCount(), 1);
    float oneWord = TextLayout::Build("three", style, {1000, 300}).preferredSize().x;
    // Room for the word "three" plus 2 pixels, too little for two words side by side, so each word
    // gets its own line.
    TextLayout narrow = TextLayout::Build(text, style, {oneWord + 2, 300});
    EXPECT_EQ(narrow.lineCount(), 3);
    EXPECT_LE(narrow.preferredSize().x, oneWord + 2);
    style.wordWrap = false;
    EXPECT_EQ(TextLayout::Build(text, style, {oneWord + 2, 300}).lineCount(), 1);
    style.wordWrap = true;

    // A word longer than the box breaks inside it rather than running out.
    EXPECT_GT(TextLayout::Build("abcdefghijkl", style, {60, 300}).lineCount(), 1);

    style.alignment = HorizontalAlign::Center;
    TextLayout centred = TextLayout::Build("mid", style, {400, 100});
    // The free space on the left must match that on the right. The 4 pixels allow for glyph boxes
    // that do not fill their advance exactly.
    EXPECT_NEAR(Left(centred), 400 - Right(centred), 4);
    style.alignment = HorizontalAlign::Right;
    EXPECT_NEAR(Right(TextLayout::Build("end", style, {400, 100})), 400, 4);

    style.alignment = HorizontalAlign::Left;
    // Distance between the two lines' glyphs; y grows upwards, so the first line has the larger
    // value. The spacing it sets remains in the style, which is why it is put back to 1
    // afterwards.
    auto lineGap = [&](float spacing) {
        style.lineSpacing = spacing;
        TextLayout l = TextLayout::Build("x\nx", style, {400, 400});
        return l.glyphs()[0].rect.y - l.glyphs()[1].rect.y;
    };
    EXPECT_NEAR(lineGap(2), 2 * lineGap(1), 0.5f);
    // Top: the line's ascent hangs from the top; bottom: the baseline sits a descent above the bottom.
    style.lineSpacing = 1;
    TextLayout top = TextLayout::Build("H", style, {400, 400});
    EXPECT_LE(top.glyphs()[0].rect.yMax(), 400);
    EXPECT_GT(top.glyphs()[0].rect.yMax(), 400 - style.font->Ascent(40));
    style.verticalAlignment = VerticalAlign::Bottom;
    // An H has no part below the baseline, so the bottom of its box marks the baseline itself. The
    // 40 has to match the style's size.
    EXPECT_NEAR(TextLayout::Build("H", style, {400, 400}).glyphs()[0].rect.y, style.font->Descent(40), 1.5f);
}
