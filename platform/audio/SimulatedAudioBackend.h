#pragma once
// A backend without a device that still keeps time: a voice plays for its clip's length at its
// pitch (real seconds, Time::unscaledTime), or for ever when looping, so "is playing" answers as a
// device would. Base of the silent and the recording backends.
#include <map>
#include <memory>

#include "platform/audio/AudioBackend.h"

class SimulatedAudioBackend : public AudioBackend {
public:
    Voice CreateVoice() override;
    void DestroyVoice(Voice voice) override;
    void Play(Voice voice, const std::shared_ptr<const AudioClip>& clip,
              const AudioPlayback& playback) override;
    void Change(Voice voice, const AudioPlayback& playback) override;
    void Stop(Voice voice) override;
    bool IsPlaying(Voice voice) const override;

private:
    struct State {
        std::shared_ptr<const AudioClip> clip;
        AudioPlayback playback;
        bool playing = false;
        double position = 0;   // seconds into the clip
        double updatedAt = 0;  // Time::unscaledTime when position was last brought up to date
    };
    // Moves the play position up to now; stops a voice that ran off the end of its clip.
    static void Advance(State& s);

    mutable std::map<Voice, State> m_voices;
    Voice m_next = 1;
};
