/*
 * Requests go through a real audio manager to a recording backend, so a test can read back which
 * voice, clip, pitch, volume and loop flag each started sound had. A fixture builds a fresh world,
 * claims the singleton and fills the manager's list with kinds of sound and their player pools.
 * The tests then cover how a player is picked from a pool, requests that must stay silent, a
 * duplicate manager, and the stored sound and music switches. The switches act on the manager as
 * soon as they are set, with no frame stepped in between.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/core/GameObject.h"
#include "platform/store/MemoryStore.h"
#include "services/AudioManager.h"
#include "services/GameSettings.h"
#include "tests/support/TestWorld.h"

using Dazzlet::AudioData;
using Dazzlet::AudioManager;
using Dazzlet::AudioType;

namespace {
// The world is declared first, so it exists before the recorder is fetched and before the
// constructor makes game objects, and it is destroyed last.
struct SoundFixture {
    TestWorld w;
    RecordingAudioBackend& rec = AudioDevice::Get().UseRecording();
    AudioManager* manager = nullptr;

    // The player starts silent and on an inactive object, so any playback or activation seen later
    // comes from the manager.
    AudioSource* Player(const char* name) {
        GameObject* go = GameObject::New(name);
        auto* p = go->AddComponent<AudioSource>();
        p->playOnAwake = false;
        go->SetActive(false);
        return p;
    }
    AudioData& Kind(AudioType type, const char* clipId, const std::vector<AudioSource*>& players) {
        AudioData d;
        d.AudioType = type;
        d.AudioClip = AudioClip::FromSamples(std::vector<int16_t>(44100, 100), 44100);
        d.AudioClip->id = clipId;
        for (auto* p : players) d.AudioSources.emplace_back(p);
        manager->m_AudioDataList.push_back(d);
        return manager->m_AudioDataList.back();
    }
    SoundFixture() {
        // The singleton must be empty before the new manager is added, because a manager that
        // finds another one in place removes itself.
        AudioManager::Instance.Reset();
        manager = GameObject::New("Audio")->AddComponent<AudioManager>();
    }
};
}  // namespace

TEST(AudioManagerTest, BusyPoolOfOneIsRestartedWithTheNewSettings) {
    SoundFixture f;
    AudioSource* only = f.Player("Select");
    f.Kind(AudioType::SELECT, "sounds/select", {only});
    f.manager->Play(AudioType::SELECT, 0.2f, false, 1.1f);
    f.manager->Play(AudioType::SELECT, 0.2f, false, 1.2f);
    ASSERT_EQ(f.rec.plays().size(), 2u);
    // The same voice in both records shows that the only player was restarted although it was
    // still busy, instead of the second request being dropped.
    EXPECT_EQ(f.rec.plays()[0].voice, f.rec.plays()[1].voice);
    EXPECT_FLOAT_EQ(f.rec.plays()[1].pitch, 1.2f);
    EXPECT_EQ(f.rec.plays()[1].clip, "sounds/select");
    EXPECT_TRUE(only->gameObject()->activeSelf());
}

TEST(AudioManagerTest, FreePlayerIsPreferredAndLoopsAreKept) {
    SoundFixture f;
    AudioSource* a = f.Player("A");
    AudioSource* b = f.Player("B");
    f.Kind(AudioType::BGMUSIC, "sounds/bgmusic", {a, b});
    f.manager->Play(AudioType::BGMUSIC, 0.3f, true);
    // The first request is still looping here, so this one has to take the other player;
    // restarting the first would leave one of the two silent.
    f.manager->Play(AudioType::BGMUSIC, 0.3f, true);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());
    EXPECT_TRUE(f.rec.plays()[0].loop);
    f.manager->Stop(AudioType::BGMUSIC);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying());
    f.manager->DeactivateUnusedAudioSources();
    EXPECT_FALSE(a->gameObject()->activeSelf());
}

TEST(AudioManagerTest, NoneMissingKindsAndEmptyPoolsDoNothing) {
    SoundFixture f;
    // This kind is listed but has no players, while COINS below has no entry at all; both must be
    // harmless.
    f.Kind(AudioType::MERGE, "sounds/merge", {});
    f.manager->Play(AudioType::NONE);
    f.manager->Stop(AudioType::NONE);
    f.manager->Play(AudioType::COINS);
    f.manager->Play(AudioType::MERGE);
    EXPECT_TRUE(f.rec.plays().empty());
}

TEST(AudioManagerTest, SecondManagerRemovesItself) {
    SoundFixture f;
    // The Ref turns false once its object is destroyed, which a raw pointer could not show. No
    // frame is stepped, so the removal has to happen while the component is being added.
    Ref<GameObject> second = GameObject::New("Audio2");
    second->AddComponent<AudioManager>();
    EXPECT_FALSE(second);
    EXPECT_EQ(AudioManager::Instance.Get(), f.manager);
}

TEST(AudioManagerTest, SwitchesSilenceSoundsAndMusicApartAndMusicComesBack) {
    SoundFixture f;
    AudioSource* select = f.Player("Select");
    AudioSource* music = f.Player("Music");
    f.Kind(AudioType::SELECT, "sounds/select", {select});
    f.Kind(AudioType::BGMUSIC, "sounds/bgmusic", {music});

    GameSettings::Set(GameSettings::SOUND, false);
    f.manager->Play(AudioType::SELECT);
    f.manager->Play(AudioType::BGMUSIC, 0.3f, true);
    EXPECT_FALSE(select->isPlaying());
    EXPECT_TRUE(music->isPlaying());

    // Music off stops what plays and keeps later requests quiet; on plays the last one again.
    GameSettings::Set(GameSettings::MUSIC, false);
    EXPECT_FALSE(music->isPlaying());
    // This request is silent but remembered: switching music on again must play it at 0.25, not
    // the earlier one at 0.3.
    f.manager->Play(AudioType::BGMUSIC, 0.25f, true);
    EXPECT_FALSE(music->isPlaying());
    GameSettings::Set(GameSettings::MUSIC, true);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FLOAT_EQ(f.rec.plays().back().volume, 0.25f);
    EXPECT_TRUE(f.rec.plays().back().loop);

    // The switches are stored; a damaged value reads as on.
    EXPECT_EQ(f.w.store().GetInt(GameSettings::SOUND, -1), 0);
    // The fallback of -1 differs from both stored values, so a missing key cannot pass for on or
    // off.
    EXPECT_EQ(f.w.store().GetInt(GameSettings::MUSIC, -1), 1);
    f.w.store().SetInt(GameSettings::SOUND, 7);
    EXPECT_TRUE(GameSettings::Sound());
}
