/*
 * Hands out a clip's samples in pieces of the size asked for, measuring its position against the
 * clip's frame count. Next gives nothing until Start has succeeded. The clip's end, a failed
 * rewind or a short read ends the feed, the last two with m_error set, and only another Start
 * revives it.
 */
#include "platform/audio/StreamFeed.h"

#include <algorithm>

#include <fmt/format.h>

bool StreamFeed::Start(std::shared_ptr<const AudioClip> clip, bool loop, std::string& error) {
    m_clip = std::move(clip);
    m_loop = loop;
    m_position = 0;
    m_error.clear();
    m_stream = m_clip ? m_clip->OpenStream() : nullptr;
    m_ended = !m_stream || !m_stream->Rewind();
    if (m_ended)
        error = m_clip && m_clip->streamed() ? "the file cannot be read" : "the clip is not streamed";
    return !m_ended;
}

size_t StreamFeed::Next(std::vector<int16_t>& out, size_t frames) {
    const size_t channels = m_clip ? static_cast<size_t>(m_clip->channels) : 1;
    out.resize(frames * channels);
    size_t filled = 0;
    const size_t total = m_clip ? m_clip->frameCount() : 0;
    while (!m_ended && filled < frames) {
        if (m_position == total) {
            if (!m_loop) {
                m_ended = true;
                break;
            }
            if (!m_stream->Rewind()) {
                m_error = "the file can no longer be read";
                m_ended = true;
                break;
            }
            m_position = 0;
        }
        // Stops at the loop point: with 100 frames wanted and 30 left, it reads 30, rewinds, then
        // reads 70.
        const size_t want = std::min(frames - filled, total - m_position);
        const size_t got = m_stream->Read(out.data() + filled * channels, want);
        filled += got;
        m_position += got;
        if (got < want) {
            m_error = fmt::format("the file gives out after {} of its {} frames", m_position, total);
            m_ended = true;
        }
    }
    out.resize(filled * channels);
    return filled;
}
