// The one translation unit with the Vorbis decoder's implementation. Its symbols stay inside this
// library so that no other copy of the decoder can clash with it.
#include "platform/audio/OggDecoder.h"

#include <assert.h>
#include <limits.h>
#include <malloc.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <fmt/format.h>
#include <cstdlib>

#include "platform/audio/AudioClip.h"

#define STB_VORBIS_NO_PUSHDATA_API
#define STB_VORBIS_NO_STDIO
#pragma GCC visibility push(hidden)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmisleading-indentation"
#include <stb_vorbis.h>
#pragma GCC diagnostic pop
#pragma GCC visibility pop

// The four-byte page marker opens an Ogg file whatever codec is inside, so true here is no promise
// of Vorbis; Decode and OpenStreamed find that out by opening the data.
bool OggDecoder::IsOgg(const std::string& bytes) {
    return bytes.size() >= 4 && bytes.compare(0, 4, "OggS") == 0;
}

bool OggDecoder::Decode(const std::string& bytes, AudioClip& clip, std::string& error) {
    int channels = 0;
    int rate = 0;
    short* data = nullptr;
    // The decoder allocates `data` with malloc and passes it to us, so each path after a
    // successful decode ends in std::free. A negative count means it could not be opened or
    // decoded.
    const int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                static_cast<int>(bytes.size()), &channels, &rate, &data);
    if (frames < 0 || !data) {
        error = "the Ogg data is not a Vorbis stream that can be decoded";
        return false;
    }
    if (channels != 1 && channels != 2) {
        std::free(data);
        error = fmt::format("the sound has {} channels; only mono and stereo are played", channels);
        return false;
    }
    clip.channels = channels;
    clip.sampleRate = rate;
    // The count is per channel, so it is multiplied up: 44100 stereo frames are 88200 samples.
    clip.samples.assign(data, data + static_cast<size_t>(frames) * static_cast<size_t>(channels));
    std::free(data);
    return true;
}

namespace {
class OggStream : public AudioStream {
public:
    // Only stores its arguments; no decoder exists until the first Rewind, and Read gives 0 before
    // that.
    OggStream(std::shared_ptr<const std::string> bytes, int channels)
        : m_bytes(std::move(bytes)), m_channels(channels) {}
    ~OggStream() override {
        if (m_vorbis) stb_vorbis_close(m_vorbis);
    }

    size_t Read(int16_t* out, size_t frames) override {
        if (!m_vorbis) return 0;
        size_t got = 0;
        while (got < frames) {
            // The length goes in as shorts while the result comes back in frames. With 100 stereo
            // frames wanted and 40 already there, the call writes at out + 80 and offers room for
            // 120 shorts.
            const int n = stb_vorbis_get_samples_short_interleaved(
                m_vorbis, m_channels, out + got * static_cast<size_t>(m_channels),
                static_cast<int>((frames - got) * static_cast<size_t>(m_channels)));
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        return got;
    }
    // Opened afresh: decoding from the start then gives exactly the samples a whole decode gives.
    bool Rewind() override {
        if (m_vorbis) stb_vorbis_close(m_vorbis);
        int err = 0;
        // If this fails, m_vorbis is null, so a later Read returns 0 and the destructor has
        // nothing to close.
        m_vorbis = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(m_bytes->data()),
                                          static_cast<int>(m_bytes->size()), &err, nullptr);
        return m_vorbis != nullptr;
    }

private:
    // The decoder reads straight from this memory without copying it, so the bytes must outlive
    // m_vorbis.
    std::shared_ptr<const std::string> m_bytes;
    int m_channels;
    stb_vorbis* m_vorbis = nullptr;
};
}  // namespace

// Opens the data just long enough to learn its format and length, then closes it; the decoders
// that play are made later by the factory given to the clip.
bool OggDecoder::OpenStreamed(const std::shared_ptr<const std::string>& bytes, const std::string& file,
                              AudioClip& clip, std::string& error) {
    int err = 0;
    stb_vorbis* vorbis = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes->data()),
                                                static_cast<int>(bytes->size()), &err, nullptr);
    if (!vorbis) {
        error = "the Ogg data is not a Vorbis stream that can be decoded";
        return false;
    }
    // Returned by value, so it is still good after the close below.
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    const unsigned frames = stb_vorbis_stream_length_in_samples(vorbis);
    stb_vorbis_close(vorbis);
    if (info.channels != 1 && info.channels != 2) {
        error = fmt::format("the sound has {} channels; only mono and stereo are played", info.channels);
        return false;
    }
    clip.channels = info.channels;
    clip.sampleRate = static_cast<int>(info.sample_rate);
    const int channels = info.channels;
    // The captured shared pointer keeps the compressed bytes alive for as long as the clip can
    // open streams.
    clip.SetStream(frames, file, [bytes, channels] { return std::make_unique<OggStream>(bytes, channels); });
    return true;
}
