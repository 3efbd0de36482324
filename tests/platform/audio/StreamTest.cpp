// Streamed clips read from their files give the very samples a whole decode gives, piece by piece,
// across the loop point; a file that is cut short says so instead of playing noise.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/audio/AudioClip.h"
#include "platform/audio/StreamFeed.h"
#include "tests/platform/audio/SoundFolder.h"
#include "tests/platform/audio/WavBytes.h"

namespace {
// A ramp that never repeats within the clip, so a dropped or doubled piece shows.
std::vector<int16_t> Ramp(size_t values) {
    std::vector<int16_t> out(values);
    for (size_t i = 0; i < values; ++i) out[i] = static_cast<int16_t>(static_cast<int>(i % 60000) - 30000);
    return out;
}

class AudioStreaming : public SoundFolderTest {};

TEST_F(AudioStreaming, PiecesAcrossTheLoopPointAreTheDecodedSamples) {
    struct Case {
        const char* label;
        std::filesystem::path file;
        size_t piece;  // frames a piece; not a divisor of the clip, so pieces straddle the loop point
    };
    const Case cases[] = {
        {"mono wav", Write("mono.wav", MakeWav({.samples = Ramp(5000)})), 1500},
        {"stereo wav", Write("stereo.wav", MakeWav({.channels = 2, .samples = Ramp(6002)})), 1024},
        {"ogg", kSoundFixtures / "sounds/tone.ogg", 4000},
    };
    for (const auto& c : cases) {
        std::string error;
        auto decoded = AudioClip::Decode(ReadWhole(c.file), error);
        auto streamed = AudioClip::OpenFile(c.file, error, 0);
        ASSERT_TRUE(decoded && streamed) << c.label << ": " << error;
        ASSERT_TRUE(streamed->streamed()) << c.label;
        EXPECT_TRUE(streamed->samples.empty()) << c.label;
        EXPECT_EQ(streamed->frameCount(), decoded->frameCount()) << c.label;
        EXPECT_EQ(streamed->channels, decoded->channels) << c.label;
        EXPECT_EQ(streamed->sampleRate, decoded->sampleRate) << c.label;

        for (bool loop : {false, true}) {
            StreamFeed feed;
            ASSERT_TRUE(feed.Start(streamed, loop, error)) << c.label << ": " << error;
            std::vector<int16_t> heard, piece;
            const size_t wanted = decoded->frameCount() * 5 / 2;
            while (heard.size() < wanted * decoded->channels && feed.Next(piece, c.piece) > 0)
                heard.insert(heard.end(), piece.begin(), piece.end());
            const size_t expected = loop ? (wanted + c.piece - 1) / c.piece * c.piece : decoded->frameCount();
            ASSERT_EQ(heard.size(), expected * decoded->channels) << c.label << (loop ? " looping" : "");
            for (size_t i = 0; i < heard.size(); ++i) {
                ASSERT_EQ(heard[i], decoded->samples[i % decoded->samples.size()])
                    << c.label << (loop ? " looping" : "") << ", value " << i;
            }
            EXPECT_EQ(feed.ended(), !loop) << c.label;
            EXPECT_TRUE(feed.error().empty()) << c.label;
        }
    }
}

TEST_F(AudioStreaming, LongSoundsAreStreamedAndShortOnesDecoded) {
    const auto seconds = [](double s) { return std::vector<int16_t>(static_cast<size_t>(s * 22050), 7); };
    Write("long.wav", MakeWav({.samples = seconds(AudioClip::kStreamLongerThan + 0.5)}));
    Write("short.wav", MakeWav({.samples = seconds(0.5)}));
    auto longClip = db.Load<AudioClip>("sounds/long");
    auto shortClip = db.Load<AudioClip>("sounds/short");
    ASSERT_TRUE(longClip && shortClip);
    EXPECT_TRUE(longClip->streamed());
    EXPECT_TRUE(longClip->samples.empty());
    EXPECT_DOUBLE_EQ(longClip->length(), AudioClip::kStreamLongerThan + 0.5);
    EXPECT_EQ(longClip->file(), (dir / "sounds/long.wav").string());
    EXPECT_FALSE(shortClip->streamed());
    EXPECT_EQ(shortClip->samples.size(), 11025u);
}

TEST_F(AudioStreaming, TruncatedFilesSayWhere) {
    // Cut before it is loaded: the header's claim is checked against the file's size.
    std::string bytes = MakeWav({.samples = Ramp(4000)});
    Write("cut.wav", bytes.substr(0, bytes.size() - 1000));
    auto cut = db.Load<AudioClip>("sounds/cut");
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->frameCount(), 0u);
    EXPECT_TRUE(Log::Contains("Failed to load sound 'sounds/cut': ", LogLevel::Warning));
    EXPECT_TRUE(Log::Contains(
        "cut.wav: the 'data' chunk claims 8000 bytes but the file ends after 7000; it stays silent.",
        LogLevel::Warning));

    // Cut while it is played: the feed ends where the file does and says why.
    const auto path = Write("shrinks.wav", bytes);
    std::string error;
    auto clip = AudioClip::OpenFile(path, error, 0);
    ASSERT_TRUE(clip) << error;
    std::filesystem::resize_file(path, bytes.size() - 1000);
    StreamFeed feed;
    ASSERT_TRUE(feed.Start(clip, true, error));
    std::vector<int16_t> piece;
    size_t heard = 0;
    while (size_t n = feed.Next(piece, 1024)) heard += n;
    EXPECT_EQ(heard, 3500u);
    EXPECT_TRUE(feed.ended());
    EXPECT_EQ(feed.error(), "the file gives out after 3500 of its 4000 frames");

    // Gone altogether before a voice opens it.
    std::filesystem::remove(path);
    EXPECT_FALSE(feed.Start(clip, false, error));
    EXPECT_EQ(error, "the file cannot be read");
}
}  // namespace
