#include "services/GameSettings.h"

#include <cstring>

#include "platform/content/TextTable.h"
#include "platform/store/Prefs.h"
#include "platform/tween/Motion.h"
#include "platform/ui/Label.h"
#include "services/AudioManager.h"

namespace {
bool OffByDefault(const char* key) {
    return std::strcmp(key, GameSettings::LARGER_TEXT) == 0 ||
           std::strcmp(key, GameSettings::REDUCED_MOTION) == 0;
}
}  // namespace

bool GameSettings::IsOn(const char* key) {
    const int fallback = OffByDefault(key) ? 0 : 1;
    return Prefs::GetInt(key, fallback, 0, 1) == 1;
}

void GameSettings::Set(const char* key, bool on) {
    Prefs::SetInt(key, on ? 1 : 0);
    if (std::strcmp(key, MUSIC) == 0) {
        if (Dazzlet::AudioManager* audio = Dazzlet::AudioManager::Instance.Get()) audio->MusicSwitched(on);
    }
    if (OffByDefault(key)) ApplyStored();
}

void GameSettings::ApplyStored() {
    Label::SetTextScale(LargerText() ? kLargerText : 1.0f);
    Motion::SetReduced(ReducedMotion());
}

void GameSettings::SetLanguage(const std::string& code) {
    if (Texts::Use(code)) Prefs::SetString(TextTable::kChoiceKey, code);
}
