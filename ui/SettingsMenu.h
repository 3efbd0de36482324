#pragma once
// The settings panel, opened from the main menu: sound, music and vibration switches, larger text
// and reduced motion, each showing ON or OFF and stored at once (GameSettings), and the language,
// which a tap moves on to the next one; Close (or the back gesture) shuts it.
#include <memory>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class Button;
class Label;
class Sprite;

class SettingsMenu : public Component {
public:
    Ref<Button> m_OpenButton;
    Ref<GameObject> m_Window;
    Ref<Button> m_CloseButton;
    Ref<Button> m_SoundButton;
    Ref<Button> m_MusicButton;
    Ref<Button> m_VibrationButton;
    Ref<Button> m_LanguageButton;
    Ref<Button> m_LargerTextButton;
    Ref<Button> m_MotionButton;
    Ref<Label> m_SoundLabel;
    Ref<Label> m_MusicLabel;
    Ref<Label> m_VibrationLabel;
    Ref<Label> m_LanguageLabel;
    Ref<Label> m_LargerTextLabel;
    Ref<Label> m_MotionLabel;
    // A switch's look: on, the filled button with light words; off, a pale pill with dark words
    // (none authored: the button keeps its picture).
    std::shared_ptr<Sprite> OnPicture;
    std::shared_ptr<Sprite> OffPicture;
    Color OnTextColor = Color::White();
    Color OffTextColor = Color::White();

    void Awake() override;
    void Start() override;

    void Open();
    void Close();
    bool IsOpen() const;
    // The next language of content/texts, stored.
    void NextLanguage();

private:
    void Toggle(const char* key);
    void Refresh();
    void ShowSwitch(Button* button, Label* label, const char* name, bool on) const;
};
