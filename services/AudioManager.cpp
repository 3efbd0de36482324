/*
 * Plays and stops sounds by kind, using the pool of players that belongs to each kind. Play checks
 * the player's switches in GameSettings, finds the entry of the kind, takes a player from
 * GetAudioSource and sets it up. A music request is also remembered in m_music, so that
 * MusicSwitched can start it when the switch goes on. The first manager to awake is kept across
 * scene changes.
 */
#include "services/AudioManager.h"

#include "platform/core/Random.h"
#include "platform/core/Reflect.h"
#include "platform/core/World.h"
#include "services/GameSettings.h"

using Dazzlet::AudioData;
using Dazzlet::AudioManager;
using Dazzlet::AudioType;

MAKEOVER_ENUM(AudioType, {"NONE", AudioType::NONE}, {"SELECT", AudioType::SELECT},
              {"REVEAL", AudioType::REVEAL}, {"COLLECT", AudioType::COLLECT},
              {"CANDY_BREAK", AudioType::CANDY_BREAK}, {"COIN_SINGLE", AudioType::COIN_SINGLE},
              {"COINS", AudioType::COINS}, {"BGMUSIC", AudioType::BGMUSIC}, {"MERGE", AudioType::MERGE},
              {"MERGEBOXCLICK", AudioType::MERGEBOXCLICK});

MAKEOVER_RECORD(AudioData) {
    type.Field("AudioType", &AudioData::AudioType)
        .Field("AudioClip", &AudioData::AudioClip)
        .Field("AudioSources", &AudioData::AudioSources);
}

MAKEOVER_COMPONENT(AudioManager, Component) {
    type.Field("m_AudioDataList", &AudioManager::m_AudioDataList);
}

namespace Dazzlet {

void AudioManager::Awake() {
    // A second manager removes its whole object and returns early, so Instance and the music
    // already playing stay untouched.
    if (Instance && Instance.Get() != this) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
    World::Current().DontDestroyOnLoad(gameObject());
}

// The pointer leads into m_AudioDataList, so it must not be kept across a change to that list;
// null means the kind has no entry.
AudioData* AudioManager::Find(Dazzlet::AudioType audioType) {
    for (auto& entry : m_AudioDataList) {
        if (entry.AudioType == audioType) return &entry;
    }
    return nullptr;
}

void AudioManager::Play(Dazzlet::AudioType audioType, float volume, bool loop, float pitch) {
    if (audioType == AudioType::NONE) return;
    // The player's switches: music and the other sounds apart.
    if (audioType == AudioType::BGMUSIC) {
        // Stored before the switch is tested, so music asked for while the switch is off can start
        // once it goes on.
        m_music = {true, volume, pitch, loop};
        if (!GameSettings::Music()) return;
    } else if (!GameSettings::Sound()) {
        return;
    }
    AudioData* entry = Find(audioType);
    if (!entry) return;
    AudioSource* player = GetAudioSource(*entry);
    if (!player) return;
    // Players are reused, so each setting is written anew; otherwise a pitch of 1.5 would carry
    // over into the next sound.
    player->SetClip(entry->AudioClip);
    player->SetVolume(volume);
    player->SetLoop(loop);
    player->SetPitch(pitch);
    player->Play();
}

void AudioManager::Stop(Dazzlet::AudioType audioType) {
    if (audioType == AudioType::NONE) return;
    AudioData* entry = Find(audioType);
    if (!entry) return;
    // m_music is left as it is; MusicSwitched relies on this to start the music again after
    // stopping it here.
    for (auto& player : entry->AudioSources) {
        if (player) player->Stop();
    }
}

void AudioManager::MusicSwitched(bool on) {
    if (!on) {
        Stop(AudioType::BGMUSIC);
        return;
    }
    AudioData* entry = Find(AudioType::BGMUSIC);
    if (!m_music.asked || !entry) return;
    for (auto& player : entry->AudioSources) {
        // Music that is already playing is neither restarted nor doubled.
        if (player && player->isPlaying()) return;
    }
    // Play tests GameSettings::Music() again, so the switch must be stored before this method is
    // called, as GameSettings::Set does.
    Play(AudioType::BGMUSIC, m_music.volume, m_music.loop, m_music.pitch);
}

AudioSource* AudioManager::GetAudioSource(AudioData& audiodata) {
    AudioSource* chosen = nullptr;
    for (auto& player : audiodata.AudioSources) {
        if (player && !player->isPlaying()) {
            chosen = player.Get();
            break;
        }
    }
    if (!chosen && !audiodata.AudioSources.empty()) {
        // The index relies on Range leaving out its upper end: for 3 players it must be 0, 1 or 2.
        // The slot picked may be empty, which gives null.
        int index = Random::Range(0, static_cast<int>(audiodata.AudioSources.size()));
        chosen = audiodata.AudioSources[static_cast<size_t>(index)].Get();
    }
    // Needed because DeactivateUnusedAudioSources switches the objects of idle players off.
    if (chosen) chosen->gameObject()->SetActive(true);
    return chosen;
}

void AudioManager::DeactivateUnusedAudioSources() {
    for (auto& entry : m_AudioDataList) {
        for (auto& player : entry.AudioSources) {
            if (!player || player->isPlaying()) continue;
            player->Stop();
            player->gameObject()->SetActive(false);
        }
    }
}

}  // namespace Dazzlet
