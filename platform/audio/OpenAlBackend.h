#pragma once
// Sound through OpenAL (OpenAL Soft on the desktop): one source per voice, sources
// listener-relative at the origin so nothing is panned or attenuated. A decoded clip is one buffer,
// shared by every voice that plays it; a streamed clip (the music) plays through a queue of a few
// short buffers per voice, refilled as they finish. On the desktop a thread of the backend refills
// them, so a long frame (a picker's first, a scene load) never starves the music; the browser has
// no threads and refills from the frame update, where the page's own audio clock stalls with
// the frame anyway.
#include <array>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/StreamFeed.h"

class OpenAlBackend : public AudioBackend {
public:
    // The queue of a streamed voice: kStreamBuffers of kStreamSeconds each.
    static constexpr int kStreamBuffers = 4;
    static constexpr double kStreamSeconds = 0.25;

    // Opens the device by name ("" for the system's default); nullptr and `error` (why) when it cannot.
    static std::unique_ptr<OpenAlBackend> Open(const std::string& deviceName, std::string& error);
    ~OpenAlBackend() override;

    const char* name() const override { return "openal"; }
    // What the device calls itself.
    const std::string& deviceName() const { return m_deviceName; }

    Voice CreateVoice() override;
    void DestroyVoice(Voice voice) override;
    void Play(Voice voice, const std::shared_ptr<const AudioClip>& clip,
              const AudioPlayback& playback) override;
    void Change(Voice voice, const AudioPlayback& playback) override;
    void Stop(Voice voice) override;
    bool IsPlaying(Voice voice) const override;
    // Pauses the whole device where OpenAL has ALC_SOFT_pause_device (OpenAL Soft, the browser).
    void SetPaused(bool paused) override;
    // Refills the streamed voices' queues where no thread of ours does, and logs their faults.
    void Update() override;

private:
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        unsigned id = 0;
    };
    struct Stream {
        std::array<unsigned, kStreamBuffers> buffers{};
        // A new one for each Play: the feeder may still be decoding the last one, outside the lock.
        std::shared_ptr<StreamFeed> feed;
        bool loop = false;  // given to the feed before each piece
        // The feed as of its last piece, for the main thread to read while the feeder decodes.
        bool ended = true;
        std::string error;
        bool active = false;    // between Play and Stop or the end of the clip
        bool reported = false;  // the feed's fault is in the log
    };
    struct Source {
        unsigned id = 0;
        std::shared_ptr<const AudioClip> clip;  // keeps the buffer's clip alive while attached
        std::unique_ptr<Stream> stream;         // made on the first streamed clip, kept for the next
        bool streaming = false;                 // the source's buffers are the stream's queue
    };

    OpenAlBackend() = default;
    // Makes this backend's context current (several worlds may each hold a device).
    void Use() const;
    unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);
    void Apply(const Source& source, const AudioPlayback& playback);
    // Frees the buffers of clips that no longer exist and are attached to no source.
    void ReleaseUnusedBuffers();
    void PlayStreamed(Source& s, const std::shared_ptr<const AudioClip>& clip, const AudioPlayback& playback);
    // Fills `buffer` with the stream's next piece; false at its end. Under m_mutex, where no
    // feeder decodes the same feed.
    bool Refill(Stream& stream, unsigned buffer);
    // Tops up every active stream and restarts one that ran dry; under m_mutex.
    void PumpStreams();
    // The feeder's PumpStreams: takes what has played off the queues under the lock, decodes
    // without it, and queues the pieces under it again, so the main thread never waits for a decode.
    void PumpStreamsDecodingUnlocked(std::unique_lock<std::mutex>& lock);
    // After a source's queue has been fed: plays one that ran dry, ends one that has nothing left.
    static void KeepPlaying(Source& s);
    void StartFeeder();
    void Feed();
    // Logs a stream's fault once; the feed has ended, so the voice falls silent. Main thread.
    static void Report(Stream& stream);

    void* m_device = nullptr;   // ALCdevice*
    void* m_context = nullptr;  // ALCcontext*
    std::string m_deviceName;
    std::map<uint64_t, Buffer> m_buffers;  // by clip serial
    std::map<Voice, Source> m_sources;
    Voice m_next = 1;
    std::vector<int16_t> m_piece;  // the stream buffer being filled

    // Everything above is shared with the feeder thread.
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::thread m_feeder;
    bool m_quit = false;
    bool m_threadContext = false;  // alcSetThreadContext is there: the feeder may run
};
