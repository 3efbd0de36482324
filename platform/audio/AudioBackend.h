#pragma once
// What sounds the game: one voice per sound player. The OpenAL backend is the real one; the silent
// and recording backends stand in when there is no device (headless runs, tests).
#include <cstdint>
#include <memory>

class AudioClip;

// How a voice plays its clip; maps one to one onto an OpenAL source.
struct AudioPlayback {
    float volume = 1;  // gain, 0..1
    float pitch = 1;   // playback rate; 2 is an octave up and half as long
    bool loop = false;
};

class AudioBackend {
public:
    using Voice = uint32_t;  // 0 is none

    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;

    virtual Voice CreateVoice() = 0;
    virtual void DestroyVoice(Voice voice) = 0;
    // Starts the clip from its beginning, cutting off whatever the voice was playing.
    virtual void Play(Voice voice, const std::shared_ptr<const AudioClip>& clip,
                      const AudioPlayback& playback) = 0;
    // Volume, pitch or loop changed while the voice may be playing.
    virtual void Change(Voice voice, const AudioPlayback& playback) = 0;
    virtual void Stop(Voice voice) = 0;
    virtual bool IsPlaying(Voice voice) const = 0;
    // Holds every voice where it is (the game is away) and lets them go on again.
    virtual void SetPaused(bool) {}
    // Once a frame: lets a backend without a thread of its own keep streamed clips fed.
    virtual void Update() {}
};
