#pragma once
// Impacts through the browser's vibration call: a short buzz on phones that have one, nothing
// where the browser has no such call.
#include "platform/sdk/HapticsBackend.h"

class WebHaptics : public HapticsBackend {
public:
    void Impact(HapticImpact impact) override;
};
