#pragma once
// The player's switches from the settings panel, kept in the store under keys of their own:
// sound effects, music and vibration (on, 1, by default), larger text (off, 0, by default) and
// reduced motion (off unless the system asks for less motion). The language chosen there is kept under
// TextTable::kChoiceKey.
#include <string>

class GameSettings {
public:
    static constexpr const char* SOUND = "Settings_Sound";
    static constexpr const char* MUSIC = "Settings_Music";
    static constexpr const char* VIBRATION = "Settings_Vibration";
    static constexpr const char* LARGER_TEXT = "Settings_LargerText";
    static constexpr const char* REDUCED_MOTION = "Settings_ReducedMotion";
    // How much larger the letters are with larger text on.
    static constexpr float kLargerText = 1.15f;

    static bool Sound() { return IsOn(SOUND); }
    static bool Music() { return IsOn(MUSIC); }
    static bool Vibration() { return IsOn(VIBRATION); }
    static bool LargerText() { return IsOn(LARGER_TEXT); }
    static bool ReducedMotion() { return IsOn(REDUCED_MOTION); }
    // Stores the switch and applies it at once (music stops or starts again, the letters grow).
    static void Set(const char* key, bool on);
    // Any of the keys; a damaged value reads as its default.
    static bool IsOn(const char* key);
    // Larger text and reduced motion as stored, for the start of a run.
    static void ApplyStored();
    // Stores the language and shows every text in it.
    static void SetLanguage(const std::string& code);
};
