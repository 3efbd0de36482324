#include "platform/audio/WavDecoder.h"

#include <cstdint>
#include <cstring>

#include <fmt/format.h>

#include "platform/audio/AudioClip.h"

namespace {
uint32_t U32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}
uint16_t U16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

constexpr uint16_t kPcm = 1;
constexpr uint16_t kExtensible = 0xFFFE;
}  // namespace

bool WavDecoder::IsWav(const std::string& bytes) {
    return bytes.size() >= 12 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WAVE") == 0;
}

bool WavDecoder::Decode(const std::string& bytes, AudioClip& clip, std::string& error) {
    if (!IsWav(bytes)) {
        error = "the data is not a RIFF/WAVE file";
        return false;
    }
    bool haveFormat = false;
    uint16_t channels = 0;
    uint32_t rate = 0;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string tag = bytes.substr(at, 4);
        const uint32_t size = U32(bytes, at + 4);
        const size_t body = at + 8;
        if (size > bytes.size() - body) {
            error = fmt::format("the '{}' chunk claims {} bytes but the file ends after {}", tag, size,
                                bytes.size() - body);
            return false;
        }
        if (tag == "fmt ") {
            if (size < 16) {
                error = "the format chunk is shorter than 16 bytes";
                return false;
            }
            uint16_t format = U16(bytes, body);
            channels = U16(bytes, body + 2);
            rate = U32(bytes, body + 4);
            const uint16_t bits = U16(bytes, body + 14);
            if (format == kExtensible && size >= 40) format = U16(bytes, body + 24);  // the sub-format GUID
            if (format != kPcm) {
                error = fmt::format("the samples are not integer PCM (format tag {})", format);
                return false;
            }
            if (bits != 16) {
                error = fmt::format("the samples are {}-bit; only 16-bit PCM is played", bits);
                return false;
            }
            if (channels != 1 && channels != 2) {
                error = fmt::format("the sound has {} channels; only mono and stereo are played", channels);
                return false;
            }
            if (rate == 0) {
                error = "the sample rate is 0";
                return false;
            }
            haveFormat = true;
        } else if (tag == "data") {
            if (!haveFormat) {
                error = "the data chunk comes before the format chunk";
                return false;
            }
            const size_t frameBytes = size_t{2} * channels;
            const size_t frames = size / frameBytes;
            clip.channels = channels;
            clip.sampleRate = static_cast<int>(rate);
            clip.samples.resize(frames * channels);
            // An empty data chunk leaves no buffer to copy into.
            if (frames > 0)
                std::memcpy(clip.samples.data(), bytes.data() + body,
                            frames * frameBytes);  // little-endian hosts
            return true;
        }
        at = body + size + (size & 1u);  // chunks are padded to an even size
    }
    error = haveFormat ? "the file has no data chunk" : "the file has no format chunk";
    return false;
}
