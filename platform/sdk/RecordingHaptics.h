#pragma once
// The tests' haptics: every impact in order, with the game time it came at.
#include <vector>

#include "platform/sdk/HapticsBackend.h"

struct RecordedImpact {
    HapticImpact impact;
    double time;  // Time::time
};

class RecordingHaptics : public HapticsBackend {
public:
    void Impact(HapticImpact impact) override;
    const std::vector<RecordedImpact>& impacts() const { return m_impacts; }
    void Clear() { m_impacts.clear(); }

private:
    std::vector<RecordedImpact> m_impacts;
};
