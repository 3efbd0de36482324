/*
 * Finds the samples of a 16-bit PCM file by walking its RIFF chunks. ReadLayout does the walk
 * through a ReadAt callback, so Decode over memory and OpenStreamed over a file share the same
 * checks and messages. Decode then copies the samples into the clip, while OpenStreamed gives it a
 * factory of WavStreams that each open the path for themselves. The clip is written only after the
 * layout is accepted, so a refused file leaves it unchanged.
 */
#include "platform/audio/WavDecoder.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>

#include <fmt/format.h>

#include "platform/audio/AudioClip.h"

namespace {
uint32_t U32(const char* b) {
    // Each byte goes through uint8_t because char may be signed, and a byte of 0x80 or more would
    // otherwise spread its sign over the higher bits. Bytes 44 AC 00 00 (hex) give 44100.
    return static_cast<uint32_t>(static_cast<uint8_t>(b[0])) |
           static_cast<uint32_t>(static_cast<uint8_t>(b[1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[3])) << 24;
}
uint16_t U16(const char* b) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[0]) | static_cast<uint8_t>(b[1]) << 8);
}

constexpr uint16_t kPcm = 1;
constexpr uint16_t kExtensible = 0xFFFE;

// Where the samples are; the same for a file in memory and one read from disk.
struct Layout {
    uint16_t channels = 0;
    uint32_t rate = 0;
    size_t dataAt = 0;
    size_t frames = 0;
};

// Copies `n` bytes at `at` into `out`; false when the file is shorter.
using ReadAt = std::function<bool(size_t at, size_t n, char* out)>;

bool ReadLayout(size_t total, const ReadAt& read, Layout& out, std::string& error) {
    char head[12];
    if (!read(0, 12, head) || std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) {
        error = "the data is not a RIFF/WAVE file";
        return false;
    }
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= total) {
        char chunk[8];
        if (!read(at, 8, chunk)) break;
        const std::string tag(chunk, 4);
        const uint32_t size = U32(chunk + 4);
        const size_t body = at + 8;
        // The loop condition keeps body within total, so the subtraction cannot wrap, and nothing
        // is added to the untrusted size.
        if (size > total - body) {
            error = fmt::format("the '{}' chunk claims {} bytes but the file ends after {}", tag, size,
                                total - body);
            return false;
        }
        if (tag == "fmt ") {
            char f[26] = {};
            // The basic fields take 16 bytes; 26 are read when present, to reach the sub-format
            // tag at offset 24.
            if (size < 16 || !read(body, size >= 26 ? 26 : 16, f)) {
                error = "the format chunk is shorter than 16 bytes";
                return false;
            }
            uint16_t format = U16(f);
            out.channels = U16(f + 2);
            out.rate = U32(f + 4);
            const uint16_t bits = U16(f + 14);
            // The first two bytes of that GUID hold the ordinary format tag, so an extensible file
            // with PCM inside passes the check below.
            if (format == kExtensible && size >= 40) format = U16(f + 24);  // the sub-format GUID
            if (format != kPcm) {
                error = fmt::format("the samples are not integer PCM (format tag {})", format);
                return false;
            }
            if (bits != 16) {
                error = fmt::format("the samples are {}-bit; only 16-bit PCM is played", bits);
                return false;
            }
            if (out.channels != 1 && out.channels != 2) {
                error =
                    fmt::format("the sound has {} channels; only mono and stereo are played", out.channels);
                return false;
            }
            if (out.rate == 0) {
                error = "the sample rate is 0";
                return false;
            }
            haveFormat = true;
        } else if (tag == "data") {
            // The frame count needs the channel count, so the format must be known by now.
            if (!haveFormat) {
                error = "the data chunk comes before the format chunk";
                return false;
            }
            out.dataAt = body;
            // A frame is two bytes per channel, and a partial one is dropped: 10 bytes of stereo
            // make 2 frames.
            out.frames = size / (size_t{2} * out.channels);
            return true;
        }
        // A 5-byte chunk with its body at 20 is followed by a pad byte, so the next header is at
        // 26.
        at = body + size + (size & 1u);  // chunks are padded to an even size
    }
    error = haveFormat ? "the file has no data chunk" : "the file has no format chunk";
    return false;
}

// Reads the data chunk straight from the file (little-endian hosts).
class WavStream : public AudioStream {
public:
    WavStream(std::filesystem::path path, const Layout& layout) : m_path(std::move(path)), m_layout(layout) {}
    ~WavStream() override {
        if (m_file) std::fclose(m_file);
    }

    size_t Read(int16_t* out, size_t frames) override {
        if (!m_file) return 0;
        // Keeps the read from running on into chunks after the samples. m_position never passes
        // the frame count, so the difference cannot wrap.
        frames = std::min(frames, m_layout.frames - m_position);
        // The element size is one whole frame, so fread's count is already in frames.
        const size_t got = std::fread(out, size_t{2} * m_layout.channels, frames, m_file);
        m_position += got;
        return got;
    }
    bool Rewind() override {
        // The file is opened by the first Rewind and kept for later ones; until then Read returns
        // 0.
        if (!m_file) m_file = std::fopen(m_path.c_str(), "rb");
        m_position = 0;
        return m_file && std::fseek(m_file, static_cast<long>(m_layout.dataAt), SEEK_SET) == 0;
    }

private:
    std::filesystem::path m_path;
    Layout m_layout;
    std::FILE* m_file = nullptr;
    size_t m_position = 0;
};

void Fill(AudioClip& clip, const Layout& layout) {
    clip.channels = layout.channels;
    clip.sampleRate = static_cast<int>(layout.rate);
}
}  // namespace

bool WavDecoder::IsWav(const std::string& bytes) {
    return bytes.size() >= 12 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WAVE") == 0;
}

bool WavDecoder::Decode(const std::string& bytes, AudioClip& clip, std::string& error) {
    Layout layout;
    const ReadAt read = [&bytes](size_t at, size_t n, char* out) {
        // Tested in this order so that neither the subtraction nor a sum of `at` and `n` can
        // overflow.
        if (at > bytes.size() || n > bytes.size() - at) return false;
        std::memcpy(out, bytes.data() + at, n);
        return true;
    };
    if (!ReadLayout(bytes.size(), read, layout, error)) return false;
    Fill(clip, layout);
    clip.samples.resize(layout.frames * layout.channels);
    // An empty data chunk leaves no buffer to copy into.
    if (layout.frames > 0)
        std::memcpy(clip.samples.data(), bytes.data() + layout.dataAt, clip.samples.size() * sizeof(int16_t));
    return true;
}

bool WavDecoder::OpenStreamed(const std::filesystem::path& path, AudioClip& clip, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = "the file cannot be opened";
        return false;
    }
    size_t total = 0;
    // ftell gives -1 on failure, which is raised to 0 before the cast would turn it into a huge
    // size.
    if (std::fseek(file, 0, SEEK_END) == 0) total = static_cast<size_t>(std::max(0L, std::ftell(file)));
    const ReadAt read = [file](size_t at, size_t n, char* out) {
        return std::fseek(file, static_cast<long>(at), SEEK_SET) == 0 && std::fread(out, 1, n, file) == n;
    };
    Layout layout;
    const bool ok = ReadLayout(total, read, layout, error);
    // Only the headers were needed; closing before the result is tested covers both outcomes.
    std::fclose(file);
    if (!ok) return false;
    Fill(clip, layout);
    clip.SetStream(layout.frames, path.string(),
                   [path, layout] { return std::make_unique<WavStream>(path, layout); });
    return true;
}
