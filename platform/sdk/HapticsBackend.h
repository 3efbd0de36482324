#pragma once
// What plays a haptic impact on this device.
enum class HapticImpact { Light, Medium };

class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    virtual void Impact(HapticImpact impact) = 0;
};
