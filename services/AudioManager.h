#pragma once
// Sounds by kind: each kind has one clip and a small pool of players; a request takes a free
// player of the pool, or cuts off a random one when all are busy.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Dazzlet {

enum class AudioType : int32_t {
    NONE = 0,
    SELECT = 1,
    REVEAL = 2,
    COLLECT = 3,
    CANDY_BREAK = 4,
    COIN_SINGLE = 5,
    COINS = 6,
    BGMUSIC = 7,
    MERGE = 8,
    MERGEBOXCLICK = 9,
};

struct AudioData {
    Dazzlet::AudioType AudioType = Dazzlet::AudioType::NONE;
    std::shared_ptr<::AudioClip> AudioClip;
    std::vector<Ref<AudioSource>> AudioSources;  // the pool; objects of the scene, inactive until used
};

class AudioManager : public Component {
public:
    static inline Ref<AudioManager> Instance;

    std::vector<AudioData> m_AudioDataList;  // looked up by kind, first match wins

    void Awake() override;

    void Play(Dazzlet::AudioType audioType, float volume = 1, bool loop = false, float pitch = 1);
    void Stop(Dazzlet::AudioType audioType);
    AudioSource* GetAudioSource(AudioData& audiodata);
    void DeactivateUnusedAudioSources();
    // The settings panel's music switch: off stops the music, on plays the last one asked for.
    void MusicSwitched(bool on);

private:
    struct MusicRequest {
        bool asked = false;
        float volume = 1, pitch = 1;
        bool loop = false;
    };
    AudioData* Find(Dazzlet::AudioType audioType);

    MusicRequest m_music;  // the music last asked for, played again when the switch goes on
};

}  // namespace Dazzlet
