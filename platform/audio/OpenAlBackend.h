#pragma once
// Sound through OpenAL (OpenAL Soft on the desktop): one source per voice, one buffer per clip,
// sources listener-relative at the origin so nothing is panned or attenuated.
#include <map>
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"

class OpenAlBackend : public AudioBackend {
public:
    // Opens the device by name ("" for the system's default); nullptr and `error` (why) when it cannot.
    static std::unique_ptr<OpenAlBackend> Open(const std::string& deviceName, std::string& error);
    ~OpenAlBackend() override;

    const char* name() const override { return "openal"; }
    // What the device calls itself.
    const std::string& deviceName() const { return m_deviceName; }

    Voice CreateVoice() override;
    void DestroyVoice(Voice voice) override;
    void Play(Voice voice, const std::shared_ptr<const AudioClip>& clip,
              const AudioPlayback& playback) override;
    void Change(Voice voice, const AudioPlayback& playback) override;
    void Stop(Voice voice) override;
    bool IsPlaying(Voice voice) const override;
    // Pauses the whole device where OpenAL has ALC_SOFT_pause_device (OpenAL Soft, the browser).
    void SetPaused(bool paused) override;

private:
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        unsigned id = 0;
    };
    struct Source {
        unsigned id = 0;
        std::shared_ptr<const AudioClip> clip;  // keeps the buffer's clip alive while attached
    };

    OpenAlBackend() = default;
    // Makes this backend's context current (several worlds may each hold a device).
    void Use() const;
    unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);
    void Apply(unsigned source, const AudioPlayback& playback);
    // Frees the buffers of clips that no longer exist and are attached to no source.
    void ReleaseUnusedBuffers();

    void* m_device = nullptr;   // ALCdevice*
    void* m_context = nullptr;  // ALCcontext*
    std::string m_deviceName;
    std::map<uint64_t, Buffer> m_buffers;  // by clip serial
    std::map<Voice, Source> m_sources;
    Voice m_next = 1;
};
