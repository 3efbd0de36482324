/*
 * Plays haptic impacts if the player's vibration setting allows them. The plain methods ask
 * Throttled first and give up inside the window, while the forced ones check only the setting.
 * Both kinds end in Played, which restarts the window, so a forced impact also holds back the
 * throttled ones that follow it.
 */
#include "services/VibrationManager.h"

#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/sdk/Haptics.h"
#include "services/GameSettings.h"

MAKEOVER_COMPONENT(VibrationManager, Component) {
    type.Field("DelayBetweenVibration", &VibrationManager::DelayBetweenVibration);
}

namespace {
float NowMs() {
    return static_cast<float>(Time::time * 1000.0);
}
}  // namespace

void VibrationManager::Awake() {
    if (instance && instance.Get() != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
}

// The first impact always plays; later ones only once the window has passed.
bool VibrationManager::Throttled() {
    // Switched off in the settings: nothing plays.
    if (!GameSettings::Vibration()) return true;
    float now = NowMs();
    if (LastVibrationStartedAt == -1) {
        LastVibrationStartedAt = now;
        return false;
    }
    // The edge still counts as inside: with a delay of 100, an impact at 1000 blocks one at 1100
    // and lets one at 1101 through.
    return now - LastVibrationStartedAt <= DelayBetweenVibration;
}

void VibrationManager::Played() {
    LastVibrationStartedAt = NowMs();
}

void VibrationManager::PlayHapticLight() {
    if (Throttled()) return;
    Haptics::Get().Light();
    Played();
}

void VibrationManager::PlayHapticMedium() {
    if (Throttled()) return;
    Haptics::Get().Medium();
    Played();
}

void VibrationManager::PlayHapticLightForced() {
    if (!GameSettings::Vibration()) return;
    Haptics::Get().Light();
    Played();
}

void VibrationManager::PlayHapticMediumForced() {
    if (!GameSettings::Vibration()) return;
    Haptics::Get().Medium();
    Played();
}
