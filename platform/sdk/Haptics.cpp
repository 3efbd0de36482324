/*
 * Passes each impact to the one backend Haptics owns: the logging one at first, then whichever was
 * set last.
 */
#include "platform/sdk/Haptics.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/sdk/DesktopHaptics.h"
#include "platform/sdk/RecordingHaptics.h"

Haptics& Haptics::Get() {
    return World::Current().Service<Haptics>();
}
Haptics& Haptics::Of(World& world) {
    return world.Service<Haptics>();
}

Haptics::Haptics() : m_backend(std::make_unique<DesktopHaptics>()) {}
Haptics::~Haptics() = default;

void Haptics::Impact(HapticImpact impact) {
    m_backend->Impact(impact);
}

void Haptics::UseBackend(std::unique_ptr<HapticsBackend> backend) {
    m_backend = std::move(backend);
}

RecordingHaptics& Haptics::UseRecording() {
    auto recording = std::make_unique<RecordingHaptics>();
    // Taken before the move empties the pointer. The reference holds until the backend is replaced
    // again or this Haptics is destroyed, as either deletes the recorder.
    RecordingHaptics& out = *recording;
    m_backend = std::move(recording);
    return out;
}

void DesktopHaptics::Impact(HapticImpact impact) {
    Log::Debug(impact == HapticImpact::Light ? "Haptics: light impact." : "Haptics: medium impact.");
}

void RecordingHaptics::Impact(HapticImpact impact) {
    m_impacts.push_back({impact, Time::time});
}
