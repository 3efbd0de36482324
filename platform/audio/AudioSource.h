#pragma once
// A sound player: plays one clip at a time on its own voice of the world's AudioDevice.
// Fields are editor-set and may be changed at any time; a change of volume, pitch or loop reaches a
// playing voice at once through the setters, or at the end of the frame when a field is written.
#include <memory>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;  // 0..1
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = true;  // play the clip each time the player is enabled

    ~AudioSource() override;

    // From the beginning, cutting off what this player was playing. A clip whose file comes later
    // (AudioClip::Awaited) starts when it is there, and counts as playing until then.
    void Play();
    void Stop();
    bool isPlaying() const;

    // Changing the clip stops the player.
    void SetClip(std::shared_ptr<AudioClip> value);
    void SetVolume(float value);
    void SetPitch(float value);
    void SetLoop(bool value);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    AudioPlayback Playback() const;
    // The backend this player's voice lives on, making the voice first when needed.
    std::shared_ptr<AudioBackend> Acquire();
    void PushChanges();
    void ReleaseVoice();

    std::weak_ptr<AudioBackend> m_backend;  // the backend m_voice belongs to
    AudioBackend::Voice m_voice = 0;
    AudioPlayback m_applied;  // what the voice was last told
    std::shared_ptr<AudioClip> m_playingClip;
    bool m_waiting = false;  // asked to play a clip whose file has not come yet
};
