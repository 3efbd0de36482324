/*
 * Connects the settings window's buttons to GameSettings and draws the stored values back onto
 * them. A press changes the setting through Toggle or NextLanguage and then runs Refresh, which
 * reads the values again, so the window holds no copy of its own that could drift. Refresh sends
 * the switches through ShowSwitch, which sets the words, the picture and the word colour; the
 * language has only a label to fill. The controls are optional and are tested before use.
 */
#include "ui/SettingsMenu.h"

#include <algorithm>

#include "platform/content/TextTable.h"
#include "platform/core/Reflect.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "services/GameSettings.h"

MAKEOVER_COMPONENT(SettingsMenu, Component) {
    type.Field("m_OpenButton", &SettingsMenu::m_OpenButton)
        .Field("m_Window", &SettingsMenu::m_Window)
        .Field("m_CloseButton", &SettingsMenu::m_CloseButton)
        .Field("m_SoundButton", &SettingsMenu::m_SoundButton)
        .Field("m_MusicButton", &SettingsMenu::m_MusicButton)
        .Field("m_VibrationButton", &SettingsMenu::m_VibrationButton)
        .Field("m_LanguageButton", &SettingsMenu::m_LanguageButton)
        .Field("m_LargerTextButton", &SettingsMenu::m_LargerTextButton)
        .Field("m_MotionButton", &SettingsMenu::m_MotionButton)
        .Field("m_SoundLabel", &SettingsMenu::m_SoundLabel)
        .Field("m_MusicLabel", &SettingsMenu::m_MusicLabel)
        .Field("m_VibrationLabel", &SettingsMenu::m_VibrationLabel)
        .Field("m_LanguageLabel", &SettingsMenu::m_LanguageLabel)
        .Field("m_LargerTextLabel", &SettingsMenu::m_LargerTextLabel)
        .Field("m_MotionLabel", &SettingsMenu::m_MotionLabel)
        .Field("OnPicture", &SettingsMenu::OnPicture)
        .Field("OffPicture", &SettingsMenu::OffPicture)
        .Field("OnTextColor", &SettingsMenu::OnTextColor)
        .Field("OffTextColor", &SettingsMenu::OffTextColor)
        .Method("Open", &SettingsMenu::Open)
        .Method("Close", &SettingsMenu::Close)
        .Method("NextLanguage", &SettingsMenu::NextLanguage);
}

namespace {
// The name and the state go in as named parts, so a translation can put them in either order.
void Show(Label* label, const char* name, bool on) {
    if (!label) return;
    label->SetText(Texts::Format(
        "settings.switch",
        {{"name", Texts::Get(name)}, {"state", Texts::Get(on ? "settings.on" : "settings.off")}}));
}
}  // namespace

void SettingsMenu::Awake() {
    // The settings take effect here, whether or not the window is ever opened.
    GameSettings::ApplyStored();
}

void SettingsMenu::Start() {
    // A control left unset gets no handler. The handlers are added without removing earlier ones,
    // so this is meant to run once.
    if (m_OpenButton) m_OpenButton->onClick.AddListener([this] { Open(); });
    if (m_CloseButton) m_CloseButton->onClick.AddListener([this] { Close(); });
    if (m_SoundButton) m_SoundButton->onClick.AddListener([this] { Toggle(GameSettings::SOUND); });
    if (m_MusicButton) m_MusicButton->onClick.AddListener([this] { Toggle(GameSettings::MUSIC); });
    if (m_VibrationButton)
        m_VibrationButton->onClick.AddListener([this] { Toggle(GameSettings::VIBRATION); });
    if (m_LargerTextButton)
        m_LargerTextButton->onClick.AddListener([this] { Toggle(GameSettings::LARGER_TEXT); });
    if (m_MotionButton) m_MotionButton->onClick.AddListener([this] { Toggle(GameSettings::REDUCED_MOTION); });
    if (m_LanguageButton) m_LanguageButton->onClick.AddListener([this] { NextLanguage(); });
    Refresh();
}

void SettingsMenu::Open() {
    // Drawn before it shows, so a setting changed elsewhere while the window was closed is right
    // from the start.
    Refresh();
    if (m_Window) m_Window->SetActive(true);
}

void SettingsMenu::Close() {
    if (m_Window) m_Window->SetActive(false);
}

bool SettingsMenu::IsOpen() const {
    // Asks for the window's own flag only; an inactive parent does not make this false.
    return m_Window && m_Window->activeSelf();
}

void SettingsMenu::Toggle(const char* key) {
    // The new value is the opposite of what GameSettings holds now, not of what the button shows.
    GameSettings::Set(key, !GameSettings::IsOn(key));
    Refresh();
}

void SettingsMenu::NextLanguage() {
    // Held as a local for the whole step, since the iterators and the index below must refer to
    // the same list.
    const auto languages = Texts::Languages();
    if (languages.empty()) return;
    auto at = std::find_if(languages.begin(), languages.end(),
                           [](const auto& language) { return language.first == Texts::Language(); });
    // Wraps round at the end: with three languages, index 2 gives (2 + 1) % 3 = 0. A current
    // language that is not in the list starts again at 0, and a single language leads back to
    // itself.
    const size_t next = at == languages.end() ? 0 : (at - languages.begin() + 1) % languages.size();
    GameSettings::SetLanguage(languages[next].first);
    Refresh();
}

void SettingsMenu::ShowSwitch(Button* button, Label* label, const char* name, bool on) const {
    // The words come before the early return below, so a button without an image or pictures still
    // tells its state.
    Show(label, name, on);
    // Off reads as switched off at a glance, not only in the word.
    const std::shared_ptr<Sprite>& picture = on ? OnPicture : OffPicture;
    Image* image = button ? button->GetComponent<Image>() : nullptr;
    // The two word colours belong to the two pictures, so when the picture cannot change, the
    // colour stays as it was too.
    if (!image || !picture) return;
    image->sprite = picture;
    if (label) label->color = on ? OnTextColor : OffTextColor;
}

void SettingsMenu::Refresh() {
    // Every switch is drawn again whichever setting changed, because a new language changes the
    // words on all of them.
    ShowSwitch(m_SoundButton.Get(), m_SoundLabel.Get(), "settings.sound", GameSettings::Sound());
    ShowSwitch(m_MusicButton.Get(), m_MusicLabel.Get(), "settings.music", GameSettings::Music());
    ShowSwitch(m_VibrationButton.Get(), m_VibrationLabel.Get(), "settings.vibration",
               GameSettings::Vibration());
    ShowSwitch(m_LargerTextButton.Get(), m_LargerTextLabel.Get(), "settings.larger_text",
               GameSettings::LargerText());
    ShowSwitch(m_MotionButton.Get(), m_MotionLabel.Get(), "settings.reduced_motion",
               GameSettings::ReducedMotion());
    if (m_LanguageLabel) {
        // The value from Texts::Language() stands in as the name when the list has no entry for
        // it.
        std::string name = Texts::Language();
        for (const auto& language : Texts::Languages()) {
            if (language.first == Texts::Language()) name = language.second;
        }
        m_LanguageLabel->SetText(
            Texts::Format("settings.switch", {{"name", Texts::Get("settings.language")}, {"state", name}}));
    }
}
