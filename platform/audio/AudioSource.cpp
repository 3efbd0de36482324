/*
 * Plays the component's clip on a voice of the world's audio backend, made at the first Play and
 * given up on destruction. The setters and LateUpdate go through PushChanges, which compares the
 * fields with what the voice was last told and sends only a difference. A clip whose file has not
 * come leaves m_waiting set, and LateUpdate calls Play again once it arrives. The backend is held
 * weakly, so each use of the voice first checks that its backend still exists.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioDevice.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"

AudioSource::~AudioSource() {
    ReleaseVoice();
}

// Limits the volume to 0..1, so a change from 1.2 to 1.5 gives 1 both times and PushChanges sends
// nothing.
AudioPlayback AudioSource::Playback() const {
    return {std::clamp(volume, 0.0f, 1.0f), pitch, loop};
}

std::shared_ptr<AudioBackend> AudioSource::Acquire() {
    std::shared_ptr<AudioBackend> current = AudioDevice::Get().backend();
    // A voice number means something only to the backend that made it, so a switch of backend
    // calls for a new voice. A voice of 0, left by a failed CreateVoice, is tried again at the
    // next Play.
    if (m_voice && m_backend.lock() == current) return current;
    m_backend = current;
    m_voice = current->CreateVoice();
    return current;
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::WarningF("Failed to play '{}': the sound player is disabled or its object is inactive.",
                      gameObject()->Path());
        return;
    }
    if (!clip) return;
    // A clip whose file comes later plays from when it is there (LateUpdate looks for it).
    m_waiting = !clip->Arrive();
    if (m_waiting) return;
    auto backend = Acquire();
    if (!m_voice) return;
    m_applied = Playback();
    m_playingClip = clip;
    backend->Play(m_voice, clip, m_applied);
}

void AudioSource::Stop() {
    // Otherwise an awaited clip would start by itself when its file arrived.
    m_waiting = false;
    if (auto backend = m_backend.lock(); backend && m_voice) backend->Stop(m_voice);
}

bool AudioSource::isPlaying() const {
    auto backend = m_backend.lock();
    return m_waiting || (backend && m_voice && backend->IsPlaying(m_voice));
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> value) {
    if (value == clip) return;
    Stop();
    clip = std::move(value);
    m_playingClip = clip;
}

void AudioSource::SetVolume(float value) {
    volume = value;
    PushChanges();
}

void AudioSource::SetPitch(float value) {
    pitch = value;
    PushChanges();
}

void AudioSource::SetLoop(bool value) {
    loop = value;
    PushChanges();
}

void AudioSource::PushChanges() {
    auto backend = m_backend.lock();
    if (!backend || !m_voice) return;
    if (clip != m_playingClip) {
        // The clip field was written directly: a new clip stops the old one, as SetClip does.
        backend->Stop(m_voice);
        m_playingClip = clip;
    }
    AudioPlayback now = Playback();
    if (now.volume == m_applied.volume && now.pitch == m_applied.pitch && now.loop == m_applied.loop) return;
    m_applied = now;
    backend->Change(m_voice, now);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::LateUpdate() {
    if (m_waiting && clip && clip->Arrive()) Play();
    PushChanges();
}

void AudioSource::OnDestroy() {
    ReleaseVoice();
}

// Runs from OnDestroy and again from the destructor; the cleared voice makes the second call do
// nothing.
void AudioSource::ReleaseVoice() {
    if (auto backend = m_backend.lock(); backend && m_voice) backend->DestroyVoice(m_voice);
    m_voice = 0;
    m_backend.reset();
}

MAKEOVER_COMPONENT(AudioSource, Component) {
    type.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake);
    type.Method("Play", &AudioSource::Play).Method("Stop", &AudioSource::Stop);
}
