#pragma once
// No motor on the desktop: each impact is a debug line, "Haptics: light impact."
#include "platform/sdk/HapticsBackend.h"

class DesktopHaptics : public HapticsBackend {
public:
    void Impact(HapticImpact impact) override;
};
