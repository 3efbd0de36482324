// A real run through OpenAL Soft: its wave-writer driver mixes into a file instead of a sound card,
// so the test can hear what was played. OpenAL Soft reads its settings once per process, at its
// first call, so they are set before any test touches the device.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include <fmt/format.h>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "tests/platform/audio/WavBytes.h"
#include "tests/support/TestWorld.h"

namespace {
std::filesystem::path WaveFolder() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("openal-wave-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

class WaveWriterEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        const auto conf = WaveFolder() / "alsoft.conf";
        // Neither dither nor the limiter: what the device writes is then the clip's very samples.
        std::ofstream(conf) << "[general]\nchannels = mono\nsample-type = int16\nfrequency = 44100\n"
                            << "dither = false\noutput-limiter = false\n"
                            << "[wave]\nfile = " << (WaveFolder() / "out.wav").string() << "\n";
        ::setenv("ALSOFT_CONF", conf.c_str(), 1);
        ::setenv("ALSOFT_DRIVERS", "wave", 1);
    }
    void TearDown() override { std::filesystem::remove_all(WaveFolder()); }
};
[[maybe_unused]] const auto* g_env = ::testing::AddGlobalTestEnvironment(new WaveWriterEnvironment);

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(OpenAlDevice, WaveWriterRecordsTheWholeClip) {
    TestWorld world;
    AudioDevice& device = AudioDevice::Get();
    device.Open();
    if (std::string(device.backendOrNull()->name()) != "openal") {
        GTEST_SKIP() << "No OpenAL device opened (OpenAL Soft's wave writer is not available here); "
                        "the real-device run is skipped.";
    }

    // A 0.25 s square wave at 22050 Hz; the device mixes at 44100 Hz.
    constexpr int kRate = 22050;
    std::vector<int16_t> samples(kRate / 4);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 25) % 2 ? 12000 : -12000;
    auto clip = AudioClip::FromSamples(samples, kRate);

    auto* source = GameObject::New("Player")->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->clip = clip;
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (source->isPlaying() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_FALSE(source->isPlaying()) << "the clip never finished playing";
    device.UseSilent();  // closes the device, which finishes the file

    std::string error;
    auto written = AudioClip::Decode(ReadFile(WaveFolder() / "out.wav"), error);
    ASSERT_TRUE(written) << error;
    ASSERT_EQ(written->channels, 1);
    ASSERT_GT(written->sampleRate, 0);
    EXPECT_GE(written->length(), clip->length());
    // The sounding part of the file is the clip: from its first loud sample to its last.
    size_t first = written->samples.size();
    size_t last = 0;
    for (size_t i = 0; i < written->samples.size(); ++i) {
        if (std::abs(written->samples[i]) < 2000) continue;
        first = std::min(first, i);
        last = i;
    }
    ASSERT_LT(first, written->samples.size()) << "the file is silent";
    const double sounding = static_cast<double>(last - first + 1) / written->sampleRate;
    EXPECT_NEAR(sounding, clip->length(), 0.002);
}

// The mixed file from the clip's first sample on (the clip starts loud), once the device is closed.
std::vector<int16_t> Heard(AudioDevice& device) {
    device.UseSilent();
    std::string error;
    auto written = AudioClip::Decode(ReadFile(WaveFolder() / "out.wav"), error);
    if (!written) return {};
    auto first = std::find_if(written->samples.begin(), written->samples.end(),
                              [](int16_t s) { return std::abs(s) > 4000; });
    return {first, written->samples.end()};
}

TEST(OpenAlDevice, StreamedClipsPlayEverySampleAcrossRefillsAndTheLoopPoint) {
    struct Case {
        const char* label;
        size_t frames;  // 0.6 s is a little over two of the queue's buffers: a loop refills across its end
        bool loop;
        size_t cutTo;     // the file is cut to this many frames once loaded (0: left whole)
        size_t sounding;  // frames heard as the clip (repeated when looping), then quiet unless looping
    };
    const Case cases[] = {
        {"once", 26460, false, 0, 26460},
        {"looping", 26460, true, 0, 26460 * 5 / 2},
        {"cut while playing", 88200, true, 66150, 66150},
    };
    for (const auto& c : cases) {
        std::vector<int16_t> ramp(c.frames);
        for (size_t i = 0; i < ramp.size(); ++i)
            ramp[i] = static_cast<int16_t>(-16000 + static_cast<int>(i % 32000));
        const auto file = WaveFolder() / "ramp.wav";
        std::ofstream(file, std::ios::binary) << MakeWav({.rate = 44100, .samples = ramp});

        TestWorld world;
        AudioDevice& device = AudioDevice::Get();
        device.Open();
        if (std::string(device.backendOrNull()->name()) != "openal")
            GTEST_SKIP() << "No OpenAL device opened.";
        std::string error;
        auto clip = AudioClip::OpenFile(file, error, 0);
        ASSERT_TRUE(clip && clip->streamed()) << error;
        if (c.cutTo) std::filesystem::resize_file(file, 44 + c.cutTo * 2);

        auto* source = GameObject::New("Music")->AddComponent<AudioSource>();
        source->playOnAwake = false;
        source->clip = clip;
        source->loop = c.loop;
        source->Play();
        const auto start = std::chrono::steady_clock::now();
        while (source->isPlaying() && std::chrono::steady_clock::now() - start < std::chrono::seconds(2))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const bool looped = c.loop && !c.cutTo;
        EXPECT_EQ(source->isPlaying(), looped) << c.label;
        source->Stop();
        EXPECT_FALSE(source->isPlaying()) << c.label;
        world.Step();  // the frame logs what the feeder met
        EXPECT_EQ(Log::Contains("Failed to stream", LogLevel::Warning), c.cutTo > 0) << c.label;
        if (c.cutTo) {
            EXPECT_TRUE(
                Log::Contains(fmt::format("Failed to stream '{}': the file gives out after {} of its {} "
                                          "frames; it stops there.",
                                          file.string(), c.cutTo, c.frames),
                              LogLevel::Warning));
        }

        const std::vector<int16_t> heard = Heard(device);
        ASSERT_GE(heard.size(), c.sounding) << c.label;
        for (size_t i = 0; i < c.sounding; ++i)
            ASSERT_NEAR(heard[i], ramp[i % ramp.size()], 1) << c.label << ", sample " << i;
        if (!looped) {
            for (size_t i = c.sounding; i < heard.size(); ++i)
                ASSERT_EQ(heard[i], 0) << c.label << ", after the end, sample " << i;
        }
    }
}

TEST(OpenAlDevice, UnknownDeviceFallsBackToSilence) {
    TestWorld world;
    AudioDevice& device = AudioDevice::Get();
    device.Open("no such sound device");
    EXPECT_STREQ(device.backendOrNull()->name(), "silent");
    EXPECT_TRUE(Log::Contains("Failed to open the sound device 'no such sound device'", LogLevel::Warning));
}
}  // namespace
