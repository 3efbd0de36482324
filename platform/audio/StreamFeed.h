#pragma once
// Cuts a streamed clip into the pieces a voice queues one after another. A looping clip wraps
// inside a piece, so the queue runs on across the loop point without a gap.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

class StreamFeed {
public:
    // From the clip's first frame; false and `error` when its file cannot be read.
    bool Start(std::shared_ptr<const AudioClip> clip, bool loop, std::string& error);
    void SetLoop(bool loop) { m_loop = loop; }

    // The next piece of up to `frames` frames into `out` (interleaved); how many it holds. Fewer at
    // the end of a clip that does not loop, 0 after it. A file that gives out early ends the feed
    // and leaves why in error().
    size_t Next(std::vector<int16_t>& out, size_t frames);

    bool ended() const { return m_ended; }
    const std::string& error() const { return m_error; }
    const std::shared_ptr<const AudioClip>& clip() const { return m_clip; }

private:
    std::shared_ptr<const AudioClip> m_clip;
    std::unique_ptr<AudioStream> m_stream;
    bool m_loop = false;
    bool m_ended = true;
    size_t m_position = 0;  // frames into the clip
    std::string m_error;
};
