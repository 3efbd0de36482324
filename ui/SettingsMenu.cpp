/*
 * Connects the panel's buttons to its window and to the stored settings. A switch press goes
 * through Toggle, which flips the stored value, and Refresh then writes all three labels from
 * GameSettings, so the settings store and not the panel holds the state. The buttons react only
 * once Start has run.
 */
#include "ui/SettingsMenu.h"

#include "platform/core/Reflect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "services/GameSettings.h"

MAKEOVER_COMPONENT(SettingsMenu, Component) {
    type.Field("m_OpenButton", &SettingsMenu::m_OpenButton)
        .Field("m_Window", &SettingsMenu::m_Window)
        .Field("m_CloseButton", &SettingsMenu::m_CloseButton)
        .Field("m_SoundButton", &SettingsMenu::m_SoundButton)
        .Field("m_MusicButton", &SettingsMenu::m_MusicButton)
        .Field("m_VibrationButton", &SettingsMenu::m_VibrationButton)
        .Field("m_SoundLabel", &SettingsMenu::m_SoundLabel)
        .Field("m_MusicLabel", &SettingsMenu::m_MusicLabel)
        .Field("m_VibrationLabel", &SettingsMenu::m_VibrationLabel)
        .Method("Open", &SettingsMenu::Open)
        .Method("Close", &SettingsMenu::Close);
}

namespace {
void Show(Label* label, const char* name, bool on) {
    if (!label) return;
    label->SetText(std::string(name) + (on ? "  ON" : "  OFF"));
    // Off reads as switched off at a glance, not only in the word.
    label->SetAlpha(on ? 1.0f : 0.55f);
}
}  // namespace

void SettingsMenu::Start() {
    if (m_OpenButton) m_OpenButton->onClick.AddListener([this] { Open(); });
    if (m_CloseButton) m_CloseButton->onClick.AddListener([this] { Close(); });
    if (m_SoundButton) m_SoundButton->onClick.AddListener([this] { Toggle(GameSettings::SOUND); });
    if (m_MusicButton) m_MusicButton->onClick.AddListener([this] { Toggle(GameSettings::MUSIC); });
    if (m_VibrationButton)
        m_VibrationButton->onClick.AddListener([this] { Toggle(GameSettings::VIBRATION); });
    Refresh();
}

void SettingsMenu::Open() {
    // Read again on each opening, since the values may have changed while the window was shut.
    Refresh();
    if (m_Window) m_Window->SetActive(true);
}

void SettingsMenu::Close() {
    if (m_Window) m_Window->SetActive(false);
}

bool SettingsMenu::IsOpen() const {
    // A missing window counts as closed; activeSelf ignores whether the parents are active.
    return m_Window && m_Window->activeSelf();
}

void SettingsMenu::Toggle(const char* key) {
    // With music on, IsOn gives true, false is stored, and Refresh turns the label to "MUSIC  OFF"
    // at alpha 0.55.
    GameSettings::Set(key, !GameSettings::IsOn(key));
    Refresh();
}

void SettingsMenu::Refresh() {
    Show(m_SoundLabel.Get(), "SOUND", GameSettings::Sound());
    Show(m_MusicLabel.Get(), "MUSIC", GameSettings::Music());
    Show(m_VibrationLabel.Get(), "VIBRATION", GameSettings::Vibration());
}
