#pragma once
// A sound: 16-bit samples, interleaved when stereo. Loaded by asset id ("sounds/select") from the
// cooked sounds (<cooked>/sounds/select.wav) or, for authored clips, from content/ as .wav (PCM
// 16-bit) or .ogg (Vorbis). Short clips are decoded whole into `samples`; long ones (the music) are
// streamed: the clip keeps its file and format, and each voice that plays it reads the file a piece
// at a time (AudioStream), so the music is never held decoded.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioStream.h"
#include "platform/core/Asset.h"

class AudioClip : public Asset {
public:
    // Files that play longer than this (seconds) are streamed.
    static constexpr double kStreamLongerThan = 4;

    int sampleRate = 0;
    int channels = 0;              // 1 or 2
    std::vector<int16_t> samples;  // frameCount() * channels values; empty when streamed

    size_t frameCount() const {
        if (streamed()) return m_streamFrames;
        return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0;
    }
    // Seconds at pitch 1.
    double length() const { return sampleRate > 0 ? static_cast<double>(frameCount()) / sampleRate : 0; }
    // Unique per clip made in this process; backends key their copies of the data by it.
    uint64_t serial() const { return m_serial; }

    bool streamed() const { return static_cast<bool>(m_openStream); }
    // A new reader from the first frame of a streamed clip; nullptr for a decoded one.
    std::unique_ptr<AudioStream> OpenStream() const { return m_openStream ? m_openStream() : nullptr; }
    // The file a streamed clip reads, for messages.
    const std::string& file() const { return m_file; }
    // Makes this a streamed clip of `frames` frames (sampleRate and channels set by the caller).
    void SetStream(size_t frames, std::string file, std::function<std::unique_ptr<AudioStream>()> open);

    // Decoded from the bytes of a .wav or .ogg file (told apart by their headers); nullptr and `error`
    // (why, one sentence) when the data is not a sound we can play.
    static std::shared_ptr<AudioClip> Decode(const std::string& bytes, std::string& error);
    // From a .wav or .ogg file: decoded whole, or streamed when it plays longer than
    // `streamLongerThan` seconds. A streamed WAV reads only its header here.
    static std::shared_ptr<AudioClip> OpenFile(const std::filesystem::path& path, std::string& error,
                                               double streamLongerThan = kStreamLongerThan);
    // A silent clip whose file comes later (the browser page fetches its music after the start).
    static std::shared_ptr<AudioClip> Awaited(std::filesystem::path file);
    bool awaited() const { return !m_awaited.empty(); }
    // Takes the awaited file once it is there; true when the clip waits no more (it came, or it
    // came damaged and stays silent).
    bool Arrive();
    // A clip over given samples (tests, generated sounds).
    static std::shared_ptr<AudioClip> FromSamples(std::vector<int16_t> samples, int sampleRate,
                                                  int channels = 1);

    AudioClip();

private:
    uint64_t m_serial;
    size_t m_streamFrames = 0;
    std::string m_file;
    std::function<std::unique_ptr<AudioStream>()> m_openStream;
    std::filesystem::path m_awaited;
};
