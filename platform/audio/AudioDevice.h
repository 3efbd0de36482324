#pragma once
// The world's sound output: one backend, chosen once. The desktop opens the OpenAL device at start
// (Open); when no device opens the game carries on with the silent backend and one log line.
// Headless runs call UseSilent(), tests UseRecording(). Without any of these, the first sound
// player that needs a voice opens the device. Each frame (Tweens phase) the backend gets its Update.
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"

class RecordingAudioBackend;
class World;

class AudioDevice {
public:
    // The device of World::Current().
    static AudioDevice& Get();
    static AudioDevice& Of(World& world);

    // Opens OpenAL on the named device ("" for the default) unless a backend is already in use.
    const std::shared_ptr<AudioBackend>& Open(const std::string& deviceName = "");
    void UseSilent();
    RecordingAudioBackend& UseRecording();
    void UseBackend(std::unique_ptr<AudioBackend> backend);

    // The backend in use; opens the device on first use. Sound players keep it weakly: after a
    // switch, voices of the earlier backend are gone.
    const std::shared_ptr<AudioBackend>& backend();
    AudioBackend* backendOrNull() const { return m_backend.get(); }

private:
    std::shared_ptr<AudioBackend> m_backend;
};
