/*
 * Keeps the player's switches as 0 or 1 in Prefs and passes changes on to the systems they affect.
 * Set stores first and notifies afterwards, because both AudioManager and ApplyStored read the
 * stored value back.
 */
#include "services/GameSettings.h"

#include <cstring>

#include "platform/content/TextTable.h"
#include "platform/store/Prefs.h"
#include "platform/tween/Motion.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenReader.h"
#include "services/AudioManager.h"

namespace {
bool OffByDefault(const char* key) {
    return std::strcmp(key, GameSettings::LARGER_TEXT) == 0 ||
           std::strcmp(key, GameSettings::REDUCED_MOTION) == 0;
}
}  // namespace

bool GameSettings::IsOn(const char* key) {
    // Reduced motion follows the system until the player sets it.
    const bool systemMotion = std::strcmp(key, REDUCED_MOTION) == 0 && Motion::SystemPrefersReduced();
    // With nothing stored, sound gives 1 and larger text 0; reduced motion gives 1 only if the
    // system asks for it.
    const int fallback = OffByDefault(key) && !systemMotion ? 0 : 1;
    return Prefs::GetInt(key, fallback, 0, 1) == 1;
}

void GameSettings::Set(const char* key, bool on) {
    Prefs::SetInt(key, on ? 1 : 0);
    if (std::strcmp(key, MUSIC) == 0) {
        if (Dazzlet::AudioManager* audio = Dazzlet::AudioManager::Instance.Get()) audio->MusicSwitched(on);
    }
    // Only larger text and reduced motion need applying here.
    if (OffByDefault(key)) ApplyStored();
}

void GameSettings::ApplyStored() {
    // Without a stored choice the process keeps what it has (a test's or a tool's setting).
    if (Prefs::HasKey(LARGER_TEXT)) Label::SetTextScale(LargerText() ? kLargerText : 1.0f);
    if (Prefs::HasKey(REDUCED_MOTION) || Motion::SystemPrefersReduced()) Motion::SetReduced(ReducedMotion());
    // The screen reader gets the default language in place of the pseudo one.
    ScreenReader::SetLanguage(Texts::Language() == TextTable::kPseudo ? TextTable::kDefault
                                                                      : Texts::Language());
}

void GameSettings::SetLanguage(const std::string& code) {
    // A code that Texts::Use turns down is not stored, so the earlier choice stays.
    if (!Texts::Use(code)) return;
    Prefs::SetString(TextTable::kChoiceKey, code);
    ScreenReader::SetLanguage(code);
}
