#pragma once
// The samples of a streamed clip, read a piece at a time from its file. Every voice that plays the
// clip opens a stream of its own, so two voices never share a read position.
#include <cstddef>
#include <cstdint>

class AudioStream {
public:
    virtual ~AudioStream() = default;
    // Up to `frames` frames (interleaved when stereo) into `out`; fewer only at the end of the
    // samples or when the file can no longer be read.
    virtual size_t Read(int16_t* out, size_t frames) = 0;
    // Back to the first frame; false when the file can no longer be read.
    virtual bool Rewind() = 0;
};
