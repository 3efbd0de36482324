#pragma once
// The settings panel, opened from the main menu: sound, music and vibration switches, each
// showing ON or OFF and stored at once (GameSettings); Close (or the back gesture) shuts it.
#include "platform/core/Core.h"

class Button;
class Label;

class SettingsMenu : public Component {
public:
    Ref<Button> m_OpenButton;
    Ref<GameObject> m_Window;
    Ref<Button> m_CloseButton;
    Ref<Button> m_SoundButton;
    Ref<Button> m_MusicButton;
    Ref<Button> m_VibrationButton;
    Ref<Label> m_SoundLabel;
    Ref<Label> m_MusicLabel;
    Ref<Label> m_VibrationLabel;

    void Start() override;

    void Open();
    void Close();
    bool IsOpen() const;

private:
    void Toggle(const char* key);
    void Refresh();
};
