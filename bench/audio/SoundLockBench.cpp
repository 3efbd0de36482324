// How long the main thread waits on the sound backend's lock while its thread keeps the music
// queues full. Streamed voices play a tone whose every read takes a set time (a decode on a slow
// core or a cold file), and the main thread makes the calls a frame makes on voices (IsPlaying,
// Change) in a tight loop for a few seconds. OpenAL Soft's wave writer stands in for a sound card
// and mixes in real time, so the queues drain and are refilled as they would be. The figures to
// read are the longest wait and the calls that waited longer than a read takes; on a busy machine
// a few waits of that length also come from the scheduler (compare the run without streams).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioStream.h"
#include "platform/audio/OpenAlBackend.h"

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRate = 44100;
constexpr auto kReadTakes = std::chrono::milliseconds(4);

class SlowTone : public AudioStream {
public:
    size_t Read(int16_t* out, size_t frames) override {
        std::this_thread::sleep_for(kReadTakes);
        for (size_t i = 0; i < frames; ++i) out[i] = (m_at++ / 50) % 2 ? 8000 : -8000;
        return frames;
    }
    bool Rewind() override {
        m_at = 0;
        return true;
    }

private:
    size_t m_at = 0;
};

std::shared_ptr<AudioClip> SlowToneClip() {
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = kRate;
    clip->channels = 1;
    clip->SetStream(size_t{kRate} * 10, "slow-tone", [] { return std::make_unique<SlowTone>(); });
    return clip;
}

void UseWaveWriter(const fs::path& folder) {
    fs::create_directories(folder);
    std::ofstream(folder / "alsoft.conf") << "[general]\nchannels = mono\nfrequency = 44100\n"
                                          << "[wave]\nfile = " << (folder / "out.wav").string() << "\n";
    ::setenv("ALSOFT_CONF", (folder / "alsoft.conf").c_str(), 1);
    ::setenv("ALSOFT_DRIVERS", "wave", 1);
}

void BM_MainThreadWaitWhileStreaming(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / ("sound-lock-bench-" + std::to_string(::getpid()));
    UseWaveWriter(folder);
    std::string error;
    auto backend = OpenAlBackend::Open("", error);
    if (!backend) {
        state.SkipWithError(("no wave-writer sound device: " + error).c_str());
        return;
    }
    const auto clip = SlowToneClip();
    const int streams = static_cast<int>(state.range(0));
    std::vector<AudioBackend::Voice> voices;
    AudioPlayback playback;
    playback.loop = true;
    // With no stream the feeder sleeps: what is left is the machine's own scheduling.
    for (int i = 0; i < std::max(streams, 1); ++i) {
        voices.push_back(backend->CreateVoice());
        if (i < streams) backend->Play(voices.back(), clip, playback);
    }
    double longest = 0;
    long calls = 0;
    long slow = 0;
    const double readUs = std::chrono::duration<double, std::micro>(kReadTakes).count();
    for (auto _ : state) {
        const auto end = Clock::now() + std::chrono::seconds(3);
        auto lastUpdate = Clock::now();
        while (Clock::now() < end) {
            const AudioBackend::Voice voice = voices[static_cast<size_t>(calls) % voices.size()];
            const auto before = Clock::now();
            benchmark::DoNotOptimize(backend->IsPlaying(voice));
            backend->Change(voice, playback);
            const auto after = Clock::now();
            const double waited = std::chrono::duration<double, std::micro>(after - before).count();
            longest = std::max(longest, waited);
            slow += waited >= readUs;
            ++calls;
            // A frame's update, sixty times a second.
            if (after - lastUpdate > std::chrono::milliseconds(16)) {
                backend->Update();
                lastUpdate = after;
            }
        }
    }
    state.counters["longest_wait_ms"] = longest / 1000;
    state.counters["calls_waiting_a_read"] = static_cast<double>(slow);
    state.counters["calls"] = static_cast<double>(calls);
    backend.reset();
    std::error_code ec;
    fs::remove_all(folder, ec);
}
BENCHMARK(BM_MainThreadWaitWhileStreaming)
    ->Arg(0)
    ->Arg(1)
    ->Arg(4)
    ->ArgName("streams")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
}  // namespace
