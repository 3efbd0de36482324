#pragma once
// A decoded sound: 16-bit samples, interleaved when stereo. Loaded by asset id ("sounds/select")
// from the cooked sounds (<cooked>/sounds/select.wav) or, for authored clips, from content/ as
// .wav (PCM 16-bit) or .ogg (Vorbis).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Asset.h"

class AudioClip : public Asset {
public:
    int sampleRate = 0;
    int channels = 0;              // 1 or 2
    std::vector<int16_t> samples;  // frameCount() * channels values

    size_t frameCount() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
    // Seconds at pitch 1.
    double length() const { return sampleRate > 0 ? static_cast<double>(frameCount()) / sampleRate : 0; }
    // Unique per clip made in this process; backends key their copies of the data by it.
    uint64_t serial() const { return m_serial; }

    // Decoded from the bytes of a .wav or .ogg file (told apart by their headers); nullptr and `error`
    // (why, one sentence) when the data is not a sound we can play.
    static std::shared_ptr<AudioClip> Decode(const std::string& bytes, std::string& error);
    // A clip over given samples (tests, generated sounds).
    static std::shared_ptr<AudioClip> FromSamples(std::vector<int16_t> samples, int sampleRate,
                                                  int channels = 1);

    AudioClip();

private:
    uint64_t m_serial;
};
