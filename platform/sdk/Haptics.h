#pragma once
// Short taps of the phone's motor. The desktop has none and writes a log line instead; tests record.
#include <memory>

#include "platform/sdk/HapticsBackend.h"

class RecordingHaptics;
class World;

class Haptics {
public:
    // The haptics of World::Current().
    static Haptics& Get();
    static Haptics& Of(World& world);

    Haptics();
    ~Haptics();

    void Light() { Impact(HapticImpact::Light); }
    void Medium() { Impact(HapticImpact::Medium); }
    void Impact(HapticImpact impact);

    void UseBackend(std::unique_ptr<HapticsBackend> backend);
    RecordingHaptics& UseRecording();

private:
    std::unique_ptr<HapticsBackend> m_backend;
};
