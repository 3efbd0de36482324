/*
 * Checks when sound players start, keep and give up a voice, using a backend that records plays
 * and stops instead of sounding them. A player hands its clip and settings to the current
 * AudioDevice backend on Play, and the tests then read the recorded lists. Time passes only
 * through world.Frames, at 1/60 s a frame, so lengths are exact and need no real waiting. The last
 * test leaves the recorder out to see what a failed device open does.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "tests/support/TestWorld.h"

namespace {
// A clip of `seconds` at 1000 frames a second, named like a loaded asset.
std::shared_ptr<AudioClip> Clip(const std::string& id, double seconds) {
    auto clip = AudioClip::FromSamples(std::vector<int16_t>(static_cast<size_t>(seconds * 1000), 1000), 1000);
    // The recorder reports a play by this id, which is how the tests tell clips apart.
    clip->id = id;
    return clip;
}

class AudioSourceTest : public ::testing::Test {
protected:
    // With playOnAwake off, the recorded plays come from the test's own Play calls. The object's
    // state is set before the component is added, so an inactive player is never enabled on the
    // way.
    AudioSource* Player(const char* name, bool active = true) {
        GameObject* go = GameObject::New(name);
        go->SetActive(active);
        auto* source = go->AddComponent<AudioSource>();
        source->playOnAwake = false;
        return source;
    }

    TestWorld world;
    // Declared after world, so the recorder is installed once the world exists. The reference
    // belongs to this backend: a test that calls UseRecording again must go on with the one it
    // gets then.
    RecordingAudioBackend& sound = AudioDevice::Get().UseRecording();
};

TEST_F(AudioSourceTest, RecordsEveryPlayWithItsSettings) {
    AudioSource* a = Player("A");
    AudioSource* b = Player("B");
    a->clip = Clip("sounds/select", 0.2);
    a->volume = 0.2f;
    a->pitch = 1.4f;
    a->Play();
    b->clip = Clip("sounds/bgmusic", 8);
    b->volume = 0.3f;
    b->loop = true;
    b->Play();
    // The pool steals a busy player: same voice, new settings, started again.
    a->volume = 0.5f;
    a->pitch = 0.3f;
    a->Play();

    ASSERT_EQ(sound.plays().size(), 3u);
    const RecordedPlay& first = sound.plays()[0];
    EXPECT_EQ(first.clip, "sounds/select");
    EXPECT_FLOAT_EQ(first.volume, 0.2f);
    EXPECT_FLOAT_EQ(first.pitch, 1.4f);
    EXPECT_FALSE(first.loop);
    EXPECT_EQ(sound.plays()[1].clip, "sounds/bgmusic");
    EXPECT_TRUE(sound.plays()[1].loop);
    EXPECT_EQ(sound.plays()[2].voice, first.voice);
    EXPECT_FLOAT_EQ(sound.plays()[2].volume, 0.5f);
    EXPECT_FLOAT_EQ(sound.plays()[2].pitch, 0.3f);
    EXPECT_EQ(sound.PlaysOf("sounds/select").size(), 2u);
}

TEST_F(AudioSourceTest, PlaysForTheClipLengthAtItsPitchUnlessLooping) {
    struct Case {
        const char* label;
        float pitch;
        bool loop;
        int framesStillPlaying;  // at 1/60 s a frame
    };
    // A 0.5 s clip: 30 frames at pitch 1, 15 at pitch 2, 60 at pitch 0.5; looping never ends.
    const Case cases[] = {{"pitch 1", 1, false, 29},
                          {"pitch 2", 2, false, 14},
                          {"pitch 0.5", 0.5f, false, 59},
                          {"loop", 1, true, 600}};
    for (const auto& c : cases) {
        AudioSource* s = Player(c.label);
        s->clip = Clip("sounds/half", 0.5);
        s->pitch = c.pitch;
        s->loop = c.loop;
        s->Play();
        // One frame short of the end, then two more to pass it. At pitch 2 the clip lasts 0.25 s
        // or 15 frames, so it is checked at 14 and 16. The looping case runs 600 frames, twenty
        // times its clip.
        world.Frames(c.framesStillPlaying);
        EXPECT_TRUE(s->isPlaying()) << c.label;
        if (c.loop) continue;
        world.Frames(2);
        EXPECT_FALSE(s->isPlaying()) << c.label;
    }
}

TEST_F(AudioSourceTest, StopDisableAndClipChangeEndThePlay) {
    AudioSource* s = Player("S");
    s->clip = Clip("sounds/long", 5);
    s->Play();
    s->Stop();
    EXPECT_FALSE(s->isPlaying());

    s->Play();
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    // Needed before the next Play, which an inactive player refuses; with playOnAwake off it
    // starts nothing by itself.
    s->gameObject()->SetActive(true);

    s->Play();
    s->SetClip(Clip("sounds/other", 5));
    EXPECT_FALSE(s->isPlaying());
    // One stop each for Stop, the deactivation and the clip change.
    EXPECT_EQ(sound.stops().size(), 3u);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenEnabledAndDisabledPlayersRefuse) {
    GameObject* go = GameObject::New("Music");
    // Kept inactive until the clip is set, so that enabling the player finds something to play.
    go->SetActive(false);
    auto* music = go->AddComponent<AudioSource>();
    music->clip = Clip("sounds/bgmusic", 8);
    EXPECT_TRUE(sound.plays().empty());
    go->SetActive(true);
    EXPECT_EQ(sound.plays().size(), 1u);
    EXPECT_TRUE(music->isPlaying());

    AudioSource* off = Player("Off", false);
    off->clip = Clip("sounds/select", 0.1);
    off->Play();
    EXPECT_EQ(sound.plays().size(), 1u);
    EXPECT_TRUE(Log::Contains("Failed to play 'Off': the sound player is disabled or its object is inactive.",
                              LogLevel::Warning));
}

TEST_F(AudioSourceTest, PlayerWithoutClipPlaysNothing) {
    AudioSource* s = Player("Empty");
    s->Play();
    EXPECT_TRUE(sound.plays().empty());
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, SwitchingBackendDropsOldVoices) {
    AudioSource* s = Player("S");
    s->clip = Clip("sounds/long", 5);
    s->Play();
    RecordingAudioBackend& fresh = AudioDevice::Get().UseRecording();
    // Its voice belonged to the replaced backend, so the player counts as stopped without a Stop
    // call; the next Play takes a voice from the new one.
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_EQ(fresh.plays().size(), 1u);
    EXPECT_TRUE(s->isPlaying());
}

// Not on the fixture above: with its recorder already in place, Open would not try a device at
// all.
TEST(AudioDeviceFallback, NoDeviceMeansSilentWithOneLogLine) {
    TestWorld world;
    AudioDevice& device = AudioDevice::Get();
    device.Open("no such sound device");
    EXPECT_STREQ(device.backendOrNull()->name(), "silent");
    int lines = 0;
    for (const auto& line : Log::Captured()) {
        if (line.text.find("sound device") != std::string::npos) ++lines;
    }
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(Log::Contains("Failed to open the sound device 'no such sound device': ", LogLevel::Warning));

    // The game goes on: players play into the silent backend and keep time.
    GameObject* go = GameObject::New("P");
    auto* s = go->AddComponent<AudioSource>();
    s->clip = Clip("sounds/select", 0.1);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    device.Open();  // already has a backend: no second attempt, no second line
    // The whole log is still that one line, so playing into the silent backend adds nothing to it.
    EXPECT_EQ(Log::Captured().size(), static_cast<size_t>(lines));
}
}  // namespace
