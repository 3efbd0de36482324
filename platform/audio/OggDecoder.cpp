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

bool OggDecoder::IsOgg(const std::string& bytes) {
    return bytes.size() >= 4 && bytes.compare(0, 4, "OggS") == 0;
}

bool OggDecoder::Decode(const std::string& bytes, AudioClip& clip, std::string& error) {
    int channels = 0;
    int rate = 0;
    short* data = nullptr;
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
    clip.samples.assign(data, data + static_cast<size_t>(frames) * static_cast<size_t>(channels));
    std::free(data);
    return true;
}
