/*
 * Reads and stores the player's switches in Prefs; a music change is stored first, then passed to
 * the AudioManager if one exists.
 */
#include "services/GameSettings.h"

#include <cstring>

#include "platform/store/Prefs.h"
#include "services/AudioManager.h"

bool GameSettings::IsOn(const char* key) {
    return Prefs::GetInt(key, 1, 0, 1) == 1;
}

void GameSettings::Set(const char* key, bool on) {
    Prefs::SetInt(key, on ? 1 : 0);
    if (std::strcmp(key, MUSIC) == 0) {
        if (Dazzlet::AudioManager* audio = Dazzlet::AudioManager::Instance.Get()) audio->MusicSwitched(on);
    }
}
