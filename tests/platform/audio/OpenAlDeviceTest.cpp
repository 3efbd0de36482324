// A real run through OpenAL Soft: its wave-writer driver mixes into a file instead of a sound card,
// so the test can hear what was played. OpenAL Soft reads its settings once per process, at its
// first call, so they are set before any test touches the device.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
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
        std::ofstream(conf) << "[general]\nchannels = mono\nsample-type = int16\nfrequency = 44100\n"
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

TEST(OpenAlDevice, UnknownDeviceFallsBackToSilence) {
    TestWorld world;
    AudioDevice& device = AudioDevice::Get();
    device.Open("no such sound device");
    EXPECT_STREQ(device.backendOrNull()->name(), "silent");
    EXPECT_TRUE(Log::Contains("Failed to open the sound device 'no such sound device'", LogLevel::Warning));
}
}  // namespace
