#pragma once
// Light and medium haptic impacts, throttled so a fast chain does not buzz continuously.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class VibrationManager : public Component {
public:
    static inline Ref<VibrationManager> instance;

    float DelayBetweenVibration = 100;  // milliseconds between two throttled impacts
    float LastVibrationStartedAt = -1;  // milliseconds of game time; -1: none yet

    void Awake() override;

    void PlayHapticLight();
    void PlayHapticMedium();
    void PlayHapticLightForced();
    void PlayHapticMediumForced();

private:
    bool Throttled();
    void Played();
};
