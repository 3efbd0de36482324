/*
 * Stands in for a device by working out each voice's position from the clock. Nothing ticks by
 * itself: Advance catches a voice up when Change or IsPlaying asks, so even the const IsPlaying
 * writes to m_voices.
 */
#include "platform/audio/SimulatedAudioBackend.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/core/Time.h"

AudioBackend::Voice SimulatedAudioBackend::CreateVoice() {
    Voice v = m_next++;
    m_voices[v] = State{};
    return v;
}

void SimulatedAudioBackend::DestroyVoice(Voice voice) {
    m_voices.erase(voice);
}

void SimulatedAudioBackend::Advance(State& s) {
    const double now = Time::unscaledTime;
    if (s.playing) {
        // Three seconds at pitch 0.5 move 1.5 seconds on; a negative pitch counts as 0 and holds
        // the voice still.
        s.position += (now - s.updatedAt) * std::max(s.playback.pitch, 0.0f);
        const double length = s.clip ? s.clip->length() : 0;
        if (!s.playback.loop && s.position >= length) s.playing = false;
    }
    s.updatedAt = now;
}

void SimulatedAudioBackend::Play(Voice voice, const std::shared_ptr<const AudioClip>& clip,
                                 const AudioPlayback& playback) {
    auto it = m_voices.find(voice);
    if (it == m_voices.end()) return;
    State& s = it->second;
    s.clip = clip;
    s.playback = playback;
    s.playing = clip != nullptr;
    s.position = 0;
    s.updatedAt = Time::unscaledTime;
}

void SimulatedAudioBackend::Change(Voice voice, const AudioPlayback& playback) {
    auto it = m_voices.find(voice);
    if (it == m_voices.end()) return;
    // Time already passed is counted at the old pitch before the new one takes over.
    Advance(it->second);
    it->second.playback = playback;
}

void SimulatedAudioBackend::Stop(Voice voice) {
    auto it = m_voices.find(voice);
    if (it != m_voices.end()) it->second.playing = false;
}

bool SimulatedAudioBackend::IsPlaying(Voice voice) const {
    auto it = m_voices.find(voice);
    if (it == m_voices.end()) return false;
    Advance(it->second);
    return it->second.playing;
}
