#pragma once
// The player's switches from the settings panel, kept in the store under keys of their own:
// sound effects, music and vibration, each on (1, the default) or off (0).
#include <string>

class GameSettings {
public:
    static constexpr const char* SOUND = "Settings_Sound";
    static constexpr const char* MUSIC = "Settings_Music";
    static constexpr const char* VIBRATION = "Settings_Vibration";

    static bool Sound() { return IsOn(SOUND); }
    static bool Music() { return IsOn(MUSIC); }
    static bool Vibration() { return IsOn(VIBRATION); }
    // Stores the switch and applies it at once (music stops or starts again).
    static void Set(const char* key, bool on);
    // Any of the three keys; a damaged value reads as on.
    static bool IsOn(const char* key);
};
