/*
 * Checks how sound files become an `AudioClip`, first from bytes in memory and then through the
 * asset database. `Decode` gets WAV bytes built by `MakeWav` or a real Ogg file, and answers a bad
 * input with null and a reason in the error string. The loading tests write files into the
 * fixture's folder and ask `db` for them by id, where reasons go to the log instead.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/audio/AudioClip.h"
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
    // All cases share these samples, so only the header's reading differs. Four samples are four
    // mono frames but two stereo ones, and -32768 is the lowest value 16 bits can hold.
    const std::vector<int16_t> four{100, -200, 300, -32768};
    const Case cases[] = {
        {"mono", {.samples = four}, 1, 4},
        {"stereo", {.channels = 2, .samples = four}, 2, 2},
        {"extensible", {.format = 0xFFFE, .rate = 44100, .samples = four}, 1, 4},
        {"padded chunk before fmt", {.samples = four, .extraChunkFirst = true}, 1, 4},
    };
    for (const auto& c : cases) {
        std::string error;
        auto clip = AudioClip::Decode(MakeWav(c.spec), error);
        // Stops here on failure, because the checks below go through the pointer.
        ASSERT_TRUE(clip) << c.label << ": " << error;
        EXPECT_EQ(clip->channels, c.channels) << c.label;
        EXPECT_EQ(clip->frameCount(), c.frames) << c.label;
        EXPECT_EQ(clip->sampleRate, static_cast<int>(c.spec.rate)) << c.label;
        // Stereo samples stay interleaved, in the order of the file.
        EXPECT_EQ(clip->samples, four) << c.label;
    }
    std::string error;
    auto clip = AudioClip::Decode(MakeWav({.rate = 8000, .samples = std::vector<int16_t>(2000)}), error);
    ASSERT_TRUE(clip);
    // 2000 mono frames at 8000 a second last 0.25 s.
    EXPECT_DOUBLE_EQ(clip->length(), 0.25);
}

TEST(AudioClipDecode, RejectsWhatCannotBePlayed) {
    struct Case {
        const char* label;
        std::string bytes;
        const char* why;
    };
    const std::vector<int16_t> some(8, 1);
    // Each reason is a fragment of the full message. In "data cut short" the eight 16-bit samples
    // take 16 bytes and the header adds 100, hence 116. An extensible header states its real
    // format in the sub-format, so a float there must be refused like a plain float. "no data"
    // lacks the chunk altogether, while "no samples" has one that is empty. The broken Ogg begins
    // with the right signature, so it gets past telling the formats apart and fails in the Vorbis
    // decoder.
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
    // The loudest sample shows that real sound was decoded, which the right length alone would
    // not: a silent buffer has a length too.
    int16_t peak = 0;
    for (int16_t s : clip->samples) peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(s)));
    EXPECT_GT(peak, 8000);  // the fixture's tones peak near 12000
}

class AudioClipLoading : public SoundFolderTest {
protected:
    // Writes the WAV that the database then finds under `sounds/` and the given name.
    void Cook(const std::string& name, const std::string& bytes) { Write(name + ".wav", bytes); }
};

TEST_F(AudioClipLoading, LoadsCookedWavAndAuthoredOggOnce) {
    Cook("beep", MakeWav({.samples = std::vector<int16_t>(441, 5)}));
    auto beep = db.Load<AudioClip>("sounds/beep");
    ASSERT_TRUE(beep);
    EXPECT_EQ(beep->id, "sounds/beep");
    EXPECT_EQ(beep->frameCount(), 441u);
    // Compares pointers: the second load must hand out the same clip and not decode the file
    // again.
    EXPECT_EQ(db.Load<AudioClip>("sounds/beep"), beep);

    auto tone = db.Load<AudioClip>("sounds/tone");
    ASSERT_TRUE(tone);
    EXPECT_EQ(tone->channels, 2);
}

// Both files answer to the id `sounds/tone`. The authored Ogg is stereo and the cooked WAV mono,
// so the channel count tells which one was loaded.
TEST_F(AudioClipLoading, CookedSoundWinsOverAuthoredFile) {
    Cook("tone", MakeWav({.samples = std::vector<int16_t>(10, 1)}));
    auto tone = db.Load<AudioClip>("sounds/tone");
    ASSERT_TRUE(tone);
    EXPECT_EQ(tone->channels, 1);
}

// A sound with no file at all loads as null, while an unplayable file still gives a clip, only
// without frames. Code that loads sounds has to expect both.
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
    // An id that climbs out of its folder gives no clip either.
    EXPECT_FALSE(db.Load<AudioClip>("../sounds/beep"));
}
}  // namespace
