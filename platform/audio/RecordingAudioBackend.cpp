/*
 * Notes each Play and Stop, then passes it on to the simulated backend, so recorded voices still
 * run and finish by the clock.
 */
#include "platform/audio/RecordingAudioBackend.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/Time.h"

void RecordingAudioBackend::Play(Voice voice, const std::shared_ptr<const AudioClip>& clip,
                                 const AudioPlayback& playback) {
    // Noted before the voice is looked up, so calls on unknown voices or with a null clip are
    // listed too.
    m_plays.push_back(
        {clip ? clip->id : std::string(), playback.volume, playback.pitch, playback.loop, voice, Time::time});
    SimulatedAudioBackend::Play(voice, clip, playback);
}

void RecordingAudioBackend::Stop(Voice voice) {
    m_stops.push_back(voice);
    SimulatedAudioBackend::Stop(voice);
}

std::vector<RecordedPlay> RecordingAudioBackend::PlaysOf(const std::string& clipId) const {
    std::vector<RecordedPlay> out;
    for (const auto& p : m_plays) {
        if (p.clip == clipId) out.push_back(p);
    }
    return out;
}

void RecordingAudioBackend::Clear() {
    m_plays.clear();
    m_stops.clear();
}
