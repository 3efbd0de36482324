// The settings panel of the game scene: larger text, reduced motion and the language apply at once
// and are stored; the panel holds its texts in every language with larger text on; and what the
// canvas says is handed to the screen reader.
#include <gtest/gtest.h>

#include "candy/UnlockableItem.h"
#include "platform/content/TextTable.h"
#include "platform/core/FindObjects.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/tween/Motion.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenReader.h"
#include "services/GameSettings.h"
#include "stream/StreamEndPanel.h"
#include "tests/scenes/GameScene.h"
#include "ui/SettingsMenu.h"

namespace {
// Every test starts and ends in English with the settings at their defaults.
class SettingsPanelTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    // The language, the text scale and the motion switch are static and outlive a test. They are
    // put back before each test in case something earlier changed them, and after it so that
    // nothing later inherits larger text or a foreign language.
    static void Reset() {
        Texts::Use("en");
        Label::SetTextScale(1);
        Motion::SetReduced(false);
    }
};

// Screen-space bounds of the glyphs a label lays out, as opposed to the box it was given. The
// glyph rectangles are relative to the box, so the corner of the box is added before the matrix is
// applied. A label that cannot be mapped to the screen, or that has no glyphs, gives an empty
// Rect.
Rect Ink(const Label* label) {
    mat3 m;
    if (!UiSystem::LocalToScreen(label->rectTransform(), m)) return {};
    const Rect box = label->rectTransform()->rect();
    // The limits start inside out, so the first glyph sets both. If there is no glyph, lo.x stays
    // above hi.x, which the return line takes as the sign of an empty result.
    vec2 lo(1e9f), hi(-1e9f);
    for (const GlyphQuad& g : label->Layout().glyphs()) {
        // Two opposite corners are enough while the matrix only moves and scales; under a slanting
        // rotation the other two could lie further out.
        for (vec2 p : {vec2(box.x + g.rect.xMin(), box.y + g.rect.yMin()),
                       vec2(box.x + g.rect.xMax(), box.y + g.rect.yMax())}) {
            const vec2 s = vec2(m * vec3(p, 1));
            lo = glm::min(lo, s);
            hi = glm::max(hi, s);
        }
    }
    return lo.x > hi.x ? Rect() : Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}
// The slack is allowed on each side separately: with the default, an outer left edge at 100
// accepts an inner one at 98.5 but not at 98.
bool Inside(const Rect& inner, const Rect& outer, float slack = 1.5f) {
    return inner.xMin() >= outer.xMin() - slack && inner.yMin() >= outer.yMin() - slack &&
           inner.xMax() <= outer.xMax() + slack && inner.yMax() <= outer.yMax() + slack;
}
}  // namespace

// Each switch is worked through its button and then checked where the game reads it and in the
// stored preferences. Larger text is also checked for the look of its button.
TEST_F(SettingsPanelTest, SwitchesApplyAtOnceAndTheLanguageGoesRoundAndIsStored) {
    GameScene g(kPhoneScreens[0]);
    auto* settings = FindObjectOfType<SettingsMenu>();
    ASSERT_NE(settings, nullptr);
    settings->Open();
    g.w.Step(0.5f);

    // Off looks switched off, not only in its word: the pale pill with dark words.
    Image* button = settings->m_LargerTextButton->GetComponent<Image>();
    // Without both pictures the sprite comparisons below could match null with null and prove
    // nothing.
    ASSERT_TRUE(settings->OnPicture && settings->OffPicture);
    EXPECT_EQ(button->sprite, settings->OffPicture);
    EXPECT_EQ(settings->m_LargerTextLabel->color, settings->OffTextColor);
    settings->m_LargerTextButton->Press();
    EXPECT_FLOAT_EQ(Label::TextScale(), GameSettings::kLargerText);
    EXPECT_EQ(Prefs::GetInt(GameSettings::LARGER_TEXT), 1);
    EXPECT_EQ(settings->m_LargerTextLabel->text, "LARGER TEXT  ON");
    EXPECT_EQ(button->sprite, settings->OnPicture);
    EXPECT_EQ(settings->m_LargerTextLabel->color, settings->OnTextColor);
    // Besides checking the way back, this press returns the text to normal size for the rest of
    // the test.
    settings->m_LargerTextButton->Press();
    EXPECT_FLOAT_EQ(Label::TextScale(), 1);
    EXPECT_EQ(button->sprite, settings->OffPicture);

    settings->m_MotionButton->Press();
    EXPECT_TRUE(Motion::Reduced());
    EXPECT_EQ(Prefs::GetInt(GameSettings::REDUCED_MOTION), 1);
    // A shake keeps still but still ends; a burst is a third; a flight takes half the time.
    Transform* t = settings->m_MotionButton->transform();
    const vec3 at = t->position();
    bool done = false;
    // The shake lasts 0.4 s. At 0.2 s, halfway through, a normal shake would have moved the
    // button; at 0.5 s it is over, so the callback must have run. Code waiting on OnComplete would
    // hang if reduced motion simply dropped the tween.
    ShakePosition(t, 0.4f, vec3(50, 50, 0)).OnComplete([&done] { done = true; });
    g.w.Step(0.2f);
    EXPECT_EQ(t->position(), at);
    g.w.Step(0.3f);
    EXPECT_TRUE(done);
    // 9 particles become 3, but 1 stays 1: a plain integer third would give 0 and the burst would
    // vanish.
    EXPECT_EQ(Motion::Particles(9), 3);
    EXPECT_EQ(Motion::Particles(1), 1);
    EXPECT_FLOAT_EQ(Motion::Flight(1), 0.5f);

    // English, then the others by code, then round again; keyed labels follow at once.
    const char* order[] = {"de", "es", "fr", "pt-BR", "en"};
    // Spanish and Brazilian Portuguese share the title AJUSTES, so the title alone cannot tell
    // them apart; the language code checked beside it does.
    const char* titles[] = {"EINSTELLUNGEN", "AJUSTES", "RÉGLAGES", "AJUSTES", "SETTINGS"};
    Label* title = GameObject::Find("/Interface/SettingsPanel/Window/Panel/Title")->GetComponent<Label>();
    for (int i = 0; i < 5; ++i) {
        settings->m_LanguageButton->Press();
        EXPECT_EQ(Texts::Language(), order[i]);
        // What is stored is the language code, not the name shown on the button.
        EXPECT_EQ(Prefs::GetString(TextTable::kChoiceKey), order[i]);
        EXPECT_EQ(title->plainText(), titles[i]);
    }
    // The loop ended on English, so this sixth press gives German again. It checks the labels that
    // join a caption with a state, and the day label outside the panel, none of which is set again
    // by the test.
    settings->m_LanguageButton->Press();
    EXPECT_EQ(settings->m_SoundLabel->text, "TON  AN");
    EXPECT_EQ(settings->m_LanguageLabel->text, "SPRACHE  Deutsch");
    EXPECT_EQ(g.ui->m_DayText->plainText(), "TAG 1");
}

// Lays the panel out for each language on each phone screen and checks three things: the panel
// lies on the screen, its buttons do not overlap, and no text leaves its box. The pseudo-language
// stands for translations longer than the present ones.
TEST_F(SettingsPanelTest, PanelHoldsItsTextsInEveryLanguageWithLargerText) {
    for (const char* language : {"en", "de", "es", "fr", "pt-BR", "pseudo"}) {
        for (const ScreenSize& size : kPhoneScreens) {
            // Language and scale are set before the scene is built, so this covers a game that
            // starts with them, while the test above changes them in a running scene.
            ASSERT_TRUE(Texts::Use(language));
            Label::SetTextScale(GameSettings::kLargerText);
            GameScene g(size);
            FindObjectOfType<SettingsMenu>()->Open();
            g.w.Step(1);
            const std::string where = std::string(language) + " on " + g.Where();
            GameObject* panel = GameObject::Find("/Interface/SettingsPanel/Window/Panel");
            ASSERT_NE(panel, nullptr);
            // With a slack of 0 the panel has to lie wholly on the screen.
            EXPECT_TRUE(Inside(UiSystem::ScreenRect(dynamic_cast<RectTransform*>(panel->transform())),
                               g.ScreenRect(), 0))
                << where;
            std::vector<Rect> buttons;
            for (Transform* child : panel->transform()->children()) {
                auto* rt = dynamic_cast<RectTransform*>(child);
                if (!rt) continue;
                if (child->gameObject()->GetComponent<Button>()) {
                    const Rect r = UiSystem::ScreenRect(rt);
                    for (const Rect& other : buttons) {
                        // Each button is compared with those gathered before it, so a pair is
                        // looked at once. Buttons that merely touch may overlap by a rounding
                        // error, hence a strip thinner than 1 in either direction passes.
                        const Rect over = r.Intersect(other);
                        EXPECT_TRUE(over.width < 1 || over.height < 1)
                            << child->gameObject()->name() << ", " << where;
                    }
                    buttons.push_back(r);
                }
            }
            for (Label* label : panel->GetComponentsInChildren<Label>()) {
                // An empty text has no glyphs, and the empty Rect that Ink returns for it says
                // nothing about the label's box.
                if (label->plainText().empty()) continue;
                EXPECT_TRUE(Inside(Ink(label), UiSystem::ScreenRect(label->rectTransform())))
                    << label->gameObject()->name() << " \"" << label->plainText()
                    << "\" runs out of its box, " << where;
            }
        }
    }
}

TEST_F(SettingsPanelTest, DialogueLinesAndStreamResultsAreAnnounced) {
    // Clearing the stored intro flag makes the opening dialogue play, whose line is expected after
    // three seconds.
    GameScene g(kPhoneScreens[0], 0, false, [] { Prefs::SetInt(SaveKeys::INTRO_SEQUENCE_DONE, 0); });
    g.w.Step(3);
    EXPECT_EQ(ScreenReader::Last(), "Luna: Three viewers tonight... and one of them was my mum.");
    auto* result = FindObjectOfType<StreamEndPanel>(true);
    ASSERT_NE(result, nullptr);
    // The stream.gained text wraps its number in a colour tag, yet the expected announcement has
    // none: the reader must be given the plain text.
    result->Show(Texts::Count("stream.gained", 12), Texts::Get("stream.success"));
    EXPECT_EQ(ScreenReader::Last(), "12 New Followers. Stream is a SUCCESS !");
}

TEST_F(SettingsPanelTest, PuzzleUnlocksAndTheDaysEndAreAnnounced) {
    GameScene g(kPhoneScreens[0]);
    g.Makeover();
    g.Open(ItemType::FACE_CLEAR);
    g.w.Step(6);
    // The goal counter fills up and raises the win, as the last goal candy does.
    auto* goal = FindObjectOfType<UnlockableItem>();
    ASSERT_NE(goal, nullptr);
    // The count is fixed and not read from the level, so the goal must need no more than 100 or
    // the win is never raised.
    for (int i = 0; i < 100; ++i) goal->IncreamentAmount();
    g.w.Step(3);
    EXPECT_EQ(ScreenReader::Last(), "Unlocked!");
    g.ui->DayCompleteMenuSetActive(
        true, [] {}, 0);
    // No time is stepped after the call, so the day's end has to be announced at once and not when
    // an animation finishes.
    EXPECT_EQ(ScreenReader::Last(), "DAY COMPLETE! She looks amazing! Time to show her followers.");
}
