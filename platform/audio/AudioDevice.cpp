/*
 * Picks the sound backend of a world and gives it its update each frame. Of makes the device as a
 * world service on first use; Open tries OpenAL and falls back to silence. Every choice goes
 * through UseBackend, the one place where m_backend is replaced.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/audio/OpenAlBackend.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

AudioDevice& AudioDevice::Get() {
    return Of(World::Current());
}

AudioDevice& AudioDevice::Of(World& world) {
    // Looked up first so that the hook is added once per world; a second hook would update the
    // backend twice a frame.
    if (AudioDevice* device = world.FindService<AudioDevice>()) return *device;
    AudioDevice& device = world.Service<AudioDevice>();
    world.AddHook(FramePhase::Tweens, [&device] {
        // The hook is in place before a backend has been chosen.
        if (device.m_backend) device.m_backend->Update();
    });
    return device;
}

const std::shared_ptr<AudioBackend>& AudioDevice::Open(const std::string& deviceName) {
    if (m_backend) return m_backend;
    std::string why;
    if (auto openal = OpenAlBackend::Open(deviceName, why)) {
        Log::DebugF("Sound: playing through '{}'.", openal->deviceName());
        UseBackend(std::move(openal));
    } else {
        Log::WarningF("Failed to open the sound device '{}': {}; the game goes on without sound.",
                      deviceName.empty() ? "default" : deviceName, why);
        UseSilent();
    }
    return m_backend;
}

void AudioDevice::UseSilent() {
    UseBackend(std::make_unique<SilentAudioBackend>());
}

RecordingAudioBackend& AudioDevice::UseRecording() {
    auto recording = std::make_unique<RecordingAudioBackend>();
    // Taken before the move; it stays good while this backend is in use.
    RecordingAudioBackend& out = *recording;
    UseBackend(std::move(recording));
    return out;
}

void AudioDevice::UseBackend(std::unique_ptr<AudioBackend> backend) {
    // Sound players hold the backend weakly, so replacing it here does not wait for them to let
    // go.
    m_backend = std::move(backend);
}

const std::shared_ptr<AudioBackend>& AudioDevice::backend() {
    return m_backend ? m_backend : Open();
}
