#include "platform/audio/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

#include "platform/audio/AudioClip.h"

namespace {
ALCcontext* g_currentContext = nullptr;

ALCdevice* Device(void* p) {
    return static_cast<ALCdevice*>(p);
}
ALCcontext* Context(void* p) {
    return static_cast<ALCcontext*>(p);
}
}  // namespace

std::unique_ptr<OpenAlBackend> OpenAlBackend::Open(const std::string& deviceName, std::string& error) {
    ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (!device) {
        error =
            deviceName.empty() ? "no sound device could be opened" : "there is no sound device of that name";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        error = "the sound device opened but refused a playback context";
        return nullptr;
    }
    g_currentContext = context;
    std::unique_ptr<OpenAlBackend> backend(new OpenAlBackend());
    backend->m_device = device;
    backend->m_context = context;
    const ALCchar* specifier = alcGetString(device, ALC_DEVICE_SPECIFIER);
    backend->m_deviceName = specifier ? specifier : "";
    return backend;
}

OpenAlBackend::~OpenAlBackend() {
    Use();
    for (auto& [voice, source] : m_sources) {
        alSourceStop(source.id);
        alSourcei(source.id, AL_BUFFER, 0);
        alDeleteSources(1, &source.id);
    }
    for (auto& [serial, buffer] : m_buffers) alDeleteBuffers(1, &buffer.id);
    alcMakeContextCurrent(nullptr);
    g_currentContext = nullptr;
    alcDestroyContext(Context(m_context));
    alcCloseDevice(Device(m_device));
}

void OpenAlBackend::Use() const {
    if (g_currentContext == Context(m_context)) return;
    alcMakeContextCurrent(Context(m_context));
    g_currentContext = Context(m_context);
}

AudioBackend::Voice OpenAlBackend::CreateVoice() {
    Use();
    ALuint id = 0;
    alGetError();
    alGenSources(1, &id);
    if (alGetError() != AL_NO_ERROR) return 0;  // out of sources: this player stays mute
    alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(id, AL_POSITION, 0, 0, 0);
    Voice v = m_next++;
    m_sources[v] = Source{id, nullptr};
    return v;
}

void OpenAlBackend::DestroyVoice(Voice voice) {
    auto it = m_sources.find(voice);
    if (it == m_sources.end()) return;
    Use();
    alSourceStop(it->second.id);
    alSourcei(it->second.id, AL_BUFFER, 0);
    alDeleteSources(1, &it->second.id);
    m_sources.erase(it);
}

unsigned OpenAlBackend::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = m_buffers.find(clip->serial());
    if (it != m_buffers.end()) return it->second.id;
    ReleaseUnusedBuffers();
    ALuint id = 0;
    alGenBuffers(1, &id);
    const ALenum format = clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(id, format, clip->samples.data(),
                 static_cast<ALsizei>(clip->samples.size() * sizeof(int16_t)), clip->sampleRate);
    m_buffers[clip->serial()] = Buffer{clip, id};
    return id;
}

void OpenAlBackend::ReleaseUnusedBuffers() {
    for (auto it = m_buffers.begin(); it != m_buffers.end();) {
        if (!it->second.clip.expired()) {
            ++it;
            continue;
        }
        alDeleteBuffers(1, &it->second.id);
        it = m_buffers.erase(it);
    }
}

void OpenAlBackend::Apply(unsigned source, const AudioPlayback& playback) {
    alSourcef(source, AL_GAIN, std::max(playback.volume, 0.0f));
    // OpenAL rejects a pitch of 0 or below; the nearest it takes is a very slow rate.
    alSourcef(source, AL_PITCH, std::max(playback.pitch, 0.01f));
    alSourcei(source, AL_LOOPING, playback.loop ? AL_TRUE : AL_FALSE);
}

void OpenAlBackend::Play(Voice voice, const std::shared_ptr<const AudioClip>& clip,
                         const AudioPlayback& playback) {
    auto it = m_sources.find(voice);
    if (it == m_sources.end()) return;
    Use();
    Source& s = it->second;
    alSourceStop(s.id);
    if (!clip || clip->samples.empty()) return;
    if (s.clip != clip) {
        alSourcei(s.id, AL_BUFFER, 0);
        alSourcei(s.id, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
        s.clip = clip;
    }
    Apply(s.id, playback);
    alSourceRewind(s.id);
    alSourcePlay(s.id);
}

void OpenAlBackend::Change(Voice voice, const AudioPlayback& playback) {
    auto it = m_sources.find(voice);
    if (it == m_sources.end()) return;
    Use();
    Apply(it->second.id, playback);
}

void OpenAlBackend::Stop(Voice voice) {
    auto it = m_sources.find(voice);
    if (it == m_sources.end()) return;
    Use();
    alSourceStop(it->second.id);
}

bool OpenAlBackend::IsPlaying(Voice voice) const {
    auto it = m_sources.find(voice);
    if (it == m_sources.end()) return false;
    Use();
    ALint state = AL_STOPPED;
    alGetSourcei(it->second.id, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void OpenAlBackend::SetPaused(bool paused) {
    using PauseFn = void (*)(ALCdevice*);
    ALCdevice* device = Device(m_device);
    if (!device || !alcIsExtensionPresent(device, "ALC_SOFT_pause_device")) return;
    auto fn = reinterpret_cast<PauseFn>(
        alcGetProcAddress(device, paused ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT"));
    if (fn) fn(device);
}
