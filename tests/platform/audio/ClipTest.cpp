/*
 * Follows a sound from raw bytes to a playing source: decoding WAV and Ogg data, loading clips by
 * id from a sound folder, and filling in a clip whose file arrives after the start. Decode reports
 * a reason and returns null for bytes it cannot play. The asset loader is milder: it gives null
 * for a missing sound but a silent, empty clip for a damaged one. Clips are shared objects, so a
 * late sound reaches the players that already hold it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "tests/platform/audio/SoundFolder.h"
#include "tests/platform/audio/WavBytes.h"

namespace {
TEST(AudioClipDecode, ReadsMonoStereoAndExtensibleWav) {
    struct Case {
        const char* label;
        WavSpec spec;
        int channels;
        size_t frames;
    };
    const std::vector<int16_t> four{100, -200, 300, -32768};
    // A frame holds one sample per channel, so the same four samples are 4 frames in mono and 2 in
    // stereo. The samples must come back unchanged, including -32768, the lowest 16-bit value.
    const Case cases[] = {
        {"mono", {.samples = four}, 1, 4},
        {"stereo", {.channels = 2, .samples = four}, 2, 2},
        {"extensible", {.format = 0xFFFE, .rate = 44100, .samples = four}, 1, 4},
        {"padded chunk before fmt", {.samples = four, .extraChunkFirst = true}, 1, 4},
    };
    for (const auto& c : cases) {
        std::string error;
        auto clip = AudioClip::Decode(MakeWav(c.spec), error);
        ASSERT_TRUE(clip) << c.label << ": " << error;
        EXPECT_EQ(clip->channels, c.channels) << c.label;
        EXPECT_EQ(clip->frameCount(), c.frames) << c.label;
        EXPECT_EQ(clip->sampleRate, static_cast<int>(c.spec.rate)) << c.label;
        EXPECT_EQ(clip->samples, four) << c.label;
    }
    std::string error;
    auto clip = AudioClip::Decode(MakeWav({.rate = 8000, .samples = std::vector<int16_t>(2000)}), error);
    ASSERT_TRUE(clip);
    // 2000 mono samples at 8000 a second.
    EXPECT_DOUBLE_EQ(clip->length(), 0.25);
}

TEST(AudioClipDecode, RejectsWhatCannotBePlayed) {
    struct Case {
        const char* label;
        std::string bytes;
        const char* why;
    };
    const std::vector<int16_t> some(8, 1);
    // The size claimed by the cut file is its 8 samples of 2 bytes plus the 100 extra: 116. "no
    // data" lacks the chunk altogether, while "no samples" has one that is empty. The broken ogg
    // starts with the Ogg mark, so it is taken for Ogg and fails only as Vorbis.
    const Case cases[] = {
        {"not a wav", "hello, this is text", "neither a WAV nor an Ogg"},
        {"8-bit", MakeWav({.bits = 8, .samples = some}), "8-bit"},
        {"24-bit", MakeWav({.bits = 24, .samples = some}), "24-bit"},
        {"float", MakeWav({.format = 3, .bits = 32, .samples = some}), "not integer PCM"},
        {"extensible float", MakeWav({.format = 0xFFFE, .subFormat = 3, .samples = some}), "not integer PCM"},
        {"six channels", MakeWav({.channels = 6, .samples = some}), "6 channels"},
        {"data cut short", MakeWav({.samples = some, .dataSizeExtra = 100}), "claims 116 bytes"},
        {"no data", MakeWav({.samples = some, .withData = false}), "no data chunk"},
        {"no samples", MakeWav({}), "no samples"},
        {"broken ogg", "OggS" + std::string(60, '\x01'), "not a Vorbis stream"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(AudioClip::Decode(c.bytes, error)) << c.label;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.label << ": " << error;
    }
}

TEST(AudioClipDecode, DecodesOggVorbis) {
    std::string error;
    auto clip = AudioClip::Decode(ReadWhole(kSoundFixtures / "sounds/tone.ogg"), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->channels, 2);
    EXPECT_EQ(clip->sampleRate, 22050);
    EXPECT_EQ(clip->frameCount(), 22050u / 4);  // the stream's exact length, not whole blocks
    int16_t peak = 0;
    for (int16_t s : clip->samples) peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(s)));
    // Vorbis is lossy, so the level is checked loosely instead of sample by sample.
    EXPECT_GT(peak, 8000);  // the fixture's tones peak near 12000
}

class AudioClipLoading : public SoundFolderTest {
protected:
    // Puts the bytes where the loader looks for a cooked sound: Cook("beep", ...) is loaded as
    // "sounds/beep".
    void Cook(const std::string& name, const std::string& bytes) { Write(name + ".wav", bytes); }
};

TEST_F(AudioClipLoading, LoadsCookedWavAndAuthoredOggOnce) {
    Cook("beep", MakeWav({.samples = std::vector<int16_t>(441, 5)}));
    auto beep = db.Load<AudioClip>("sounds/beep");
    ASSERT_TRUE(beep);
    EXPECT_EQ(beep->id, "sounds/beep");
    EXPECT_EQ(beep->frameCount(), 441u);
    // The second load returns the same object, not an equal copy.
    EXPECT_EQ(db.Load<AudioClip>("sounds/beep"), beep);

    // Nothing was cooked under this name here, so the clip comes from the authored Ogg file.
    auto tone = db.Load<AudioClip>("sounds/tone");
    ASSERT_TRUE(tone);
    EXPECT_EQ(tone->channels, 2);
}

TEST_F(AudioClipLoading, CookedSoundWinsOverAuthoredFile) {
    Cook("tone", MakeWav({.samples = std::vector<int16_t>(10, 1)}));
    auto tone = db.Load<AudioClip>("sounds/tone");
    ASSERT_TRUE(tone);
    // The channel count tells which file was read: the cooked one is mono, the authored one
    // stereo.
    EXPECT_EQ(tone->channels, 1);
}

TEST_F(AudioClipLoading, FailuresNameTheSoundAndWhy) {
    Cook("broken", MakeWav({.bits = 8, .samples = std::vector<int16_t>(4)}));
    EXPECT_FALSE(db.Load<AudioClip>("sounds/missing"));
    EXPECT_TRUE(
        Log::Contains("Failed to load sound 'sounds/missing': there is no sounds/missing.wav or .ogg"));
    // A file that is there but cannot be played loads as silence, so the scene that names it goes on.
    auto broken = db.Load<AudioClip>("sounds/broken");
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->frameCount(), 0u);
    EXPECT_TRUE(Log::Contains("Failed to load sound 'sounds/broken': ", LogLevel::Warning));
    EXPECT_TRUE(Log::Contains(
        "broken.wav: the samples are 8-bit; only 16-bit PCM is played; it stays silent.", LogLevel::Warning));
    EXPECT_FALSE(db.Load<AudioClip>("../sounds/beep"));
}
// The browser page's music comes after the start: a marker stands in for it until then.
TEST_F(AudioClipLoading, ASoundThatComesLaterPlaysFromWhenItIsThere) {
    RecordingAudioBackend& sound = AudioDevice::Get().UseRecording();
    // Looping keeps a started player going, so isPlaying turns false only through a stop or a clip
    // that cannot sound.
    auto player = [](const char* name, std::shared_ptr<AudioClip> clip) {
        auto* source = GameObject::New(name)->AddComponent<AudioSource>();
        source->playOnAwake = false;
        source->loop = true;
        source->clip = std::move(clip);
        return source;
    };
    // Each marker holds the file name of the sound to wait for, so music.later names music.wav.
    for (const char* name : {"music", "stopped", "damaged"})
        Write(std::string(name) + ".later", std::string(name) + ".wav\n");
    auto music = db.Load<AudioClip>("sounds/music");
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->awaited());
    EXPECT_EQ(music->frameCount(), 0u);
    AudioSource* playing = player("Music", music);
    AudioSource* stopped = player("Stopped", db.Load<AudioClip>("sounds/stopped"));
    AudioSource* damaged = player("Damaged", db.Load<AudioClip>("sounds/damaged"));
    // Play on an awaited clip is remembered: the player counts as playing though the backend has
    // been given nothing yet. Stop drops that request, so the sound's later arrival must not start
    // it.
    for (AudioSource* s : {playing, stopped, damaged}) s->Play();
    stopped->Stop();
    world.Frames(3);
    EXPECT_TRUE(sound.plays().empty());
    EXPECT_TRUE(playing->isPlaying());
    EXPECT_FALSE(stopped->isPlaying());

    for (const char* name : {"music", "stopped"})
        Cook(name, MakeWav({.samples = std::vector<int16_t>(441, 5)}));
    Cook("damaged", MakeWav({.bits = 8, .samples = std::vector<int16_t>(4)}));
    // A single frame is enough to notice the new files, fill the clips and start the player still
    // waiting.
    world.Frames(1);
    ASSERT_EQ(sound.PlaysOf("sounds/music").size(), 1u);
    EXPECT_TRUE(sound.PlaysOf("sounds/music")[0].loop);
    EXPECT_TRUE(sound.PlaysOf("sounds/stopped").empty());
    EXPECT_FALSE(music->awaited());
    // The pointer taken before the file existed now has the samples: the clip was filled in place,
    // not replaced.
    EXPECT_EQ(music->frameCount(), 441u);
    // Damaged on arrival: silent, said once, and waited for no more.
    EXPECT_TRUE(Log::Contains("Failed to load sound 'sounds/damaged': ", LogLevel::Warning));
    EXPECT_FALSE(damaged->clip->awaited());
    EXPECT_EQ(damaged->clip->frameCount(), 0u);
    // A marker may only name a sound beside it.
    Write("escape.later", "../../escape.wav");
    // The path leads out of the sound folder, so the load gives null instead of a clip that waits.
    EXPECT_FALSE(db.Load<AudioClip>("sounds/escape"));
}
}  // namespace
