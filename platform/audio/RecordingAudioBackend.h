#pragma once
// The tests' backend: silent, and keeps every play and stop in order.
#include <string>
#include <vector>

#include "platform/audio/SimulatedAudioBackend.h"

struct RecordedPlay {
    std::string clip;  // the clip's asset id ("" for a clip made in code)
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    AudioBackend::Voice voice = 0;
    double time = 0;  // Time::time (scaled game seconds) of the call
};

class RecordingAudioBackend : public SimulatedAudioBackend {
public:
    const char* name() const override { return "recording"; }

    void Play(Voice voice, const std::shared_ptr<const AudioClip>& clip,
              const AudioPlayback& playback) override;
    void Stop(Voice voice) override;

    const std::vector<RecordedPlay>& plays() const { return m_plays; }
    // Voices in the order Stop was called on them.
    const std::vector<Voice>& stops() const { return m_stops; }
    // Plays of one clip id.
    std::vector<RecordedPlay> PlaysOf(const std::string& clipId) const;
    void Clear();

private:
    std::vector<RecordedPlay> m_plays;
    std::vector<Voice> m_stops;
};
