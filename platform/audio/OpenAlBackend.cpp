/*
 * Sounds each voice through an OpenAL source of its own. A decoded clip is copied once into a
 * buffer, found again by the clip's serial and shared by the sources that play it; a streamed clip
 * runs through a queue of buffers that are refilled as they finish. Where OpenAL offers a context
 * per thread, a feeder thread does the refilling; otherwise Update does it on the caller's thread.
 * m_mutex guards the sources and streams between the two threads, and the feeder lets go of it
 * while it decodes.
 */
#include "platform/audio/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <chrono>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

namespace {
// The context last made current for the process, so that Use can skip a needless switch. The
// feeder does not touch it, because it sets a context for its own thread only.
ALCcontext* g_currentContext = nullptr;

ALCdevice* Device(void* p) {
    return static_cast<ALCdevice*>(p);
}
ALCcontext* Context(void* p) {
    return static_cast<ALCcontext*>(p);
}
ALenum Format(const AudioClip& clip) {
    return clip.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

using SetThreadContextFn = ALCboolean (*)(ALCcontext*);
// Null when contexts cannot be set per thread. Open turns that into m_threadContext, and Feed
// calls the result unchecked because the feeder starts only when m_threadContext is true.
SetThreadContextFn SetThreadContext() {
#ifdef __EMSCRIPTEN__
    return nullptr;  // no threads in the page
#else
    if (!alcIsExtensionPresent(nullptr, "ALC_EXT_thread_local_context")) return nullptr;
    return reinterpret_cast<SetThreadContextFn>(alcGetProcAddress(nullptr, "alcSetThreadContext"));
#endif
}

// How often the feeder looks at the queues: well inside one buffer, so the queue never holds less
// than three quarters of a second.
constexpr auto kFeedEvery = std::chrono::milliseconds(100);
}  // namespace

std::unique_ptr<OpenAlBackend> OpenAlBackend::Open(const std::string& deviceName, std::string& error) {
    ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (!device) {
        error =
            deviceName.empty() ? "no sound device could be opened" : "there is no sound device of that name";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        // The context goes before the device: OpenAL does not close a device that still has
        // contexts.
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        error = "the sound device opened but refused a playback context";
        return nullptr;
    }
    g_currentContext = context;
    std::unique_ptr<OpenAlBackend> backend(new OpenAlBackend());
    backend->m_device = device;
    backend->m_context = context;
    backend->m_threadContext = SetThreadContext() != nullptr;
    const ALCchar* specifier = alcGetString(device, ALC_DEVICE_SPECIFIER);
    backend->m_deviceName = specifier ? specifier : "";
    return backend;
}

OpenAlBackend::~OpenAlBackend() {
    {
        // Set under the mutex, so the feeder cannot miss the wake-up between testing m_quit and
        // falling asleep. The lock must end before the join, since the feeder needs the mutex to
        // finish.
        std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    if (m_feeder.joinable()) m_feeder.join();
    Use();
    for (auto& [voice, source] : m_sources) {
        alSourceStop(source.id);
        // OpenAL refuses to delete a buffer that a source still holds, so each source lets go of
        // its buffers before they are deleted.
        alSourcei(source.id, AL_BUFFER, 0);
        alDeleteSources(1, &source.id);
        if (source.stream) alDeleteBuffers(kStreamBuffers, source.stream->buffers.data());
    }
    for (auto& [serial, buffer] : m_buffers) alDeleteBuffers(1, &buffer.id);
    alcMakeContextCurrent(nullptr);
    g_currentContext = nullptr;
    alcDestroyContext(Context(m_context));
    alcCloseDevice(Device(m_device));
}

void OpenAlBackend::Use() const {
    if (g_currentContext == Context(m_context)) return;
    alcMakeContextCurrent(Context(m_context));
    g_currentContext = Context(m_context);
}

AudioBackend::Voice OpenAlBackend::CreateVoice() {
    std::lock_guard lock(m_mutex);
    Use();
    ALuint id = 0;
    // Clears any earlier error, so that the check below judges alGenSources alone.
    alGetError();
    alGenSources(1, &id);
    if (alGetError() != AL_NO_ERROR) return 0;  // out of sources: this player stays mute
    // A source at distance zero from the listener is neither panned nor made fainter, wherever the
    // listener stands.
    alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(id, AL_POSITION, 0, 0, 0);
    // Voices get a running number of their own because OpenAL may give a deleted source's id to a
    // later one. The feeder looks a voice up again after decoding and must not find a different
    // one under the same number.
    Voice v = m_next++;
    m_sources[v].id = id;
    return v;
}

void OpenAlBackend::DestroyVoice(Voice voice) {
    std::lock_guard lock(m_mutex);
    auto it = m_sources.find(voice);
    if (it == m_sources.end()) return;
    Use();
    alSourceStop(it->second.id);
    alSourcei(it->second.id, AL_BUFFER, 0);
    alDeleteSources(1, &it->second.id);
    // This includes buffers the feeder has taken off the queue and is decoding for. It finds the
    // voice gone afterwards and drops that work.
    if (it->second.stream) alDeleteBuffers(kStreamBuffers, it->second.stream->buffers.data());
    m_sources.erase(it);
}

// Clips that no longer exist are swept out only here, when a new buffer is about to be made. A
// source holds on to the decoded clip it has attached, so the sweep leaves that clip's buffer
// alone.
unsigned OpenAlBackend::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = m_buffers.find(clip->serial());
    if (it != m_buffers.end()) return it->second.id;
    ReleaseUnusedBuffers();
    ALuint id = 0;
    alGenBuffers(1, &id);
    alBufferData(id, Format(*clip), clip->samples.data(),
                 static_cast<ALsizei>(clip->samples.size() * sizeof(int16_t)), clip->sampleRate);
    m_buffers[clip->serial()] = Buffer{clip, id};
    return id;
}

void OpenAlBackend::ReleaseUnusedBuffers() {
    for (auto it = m_buffers.begin(); it != m_buffers.end();) {
        if (!it->second.clip.expired()) {
            ++it;
            continue;
        }
        alDeleteBuffers(1, &it->second.id);
        it = m_buffers.erase(it);
    }
}

void OpenAlBackend::Apply(const Source& source, const AudioPlayback& playback) {
    alSourcef(source.id, AL_GAIN, std::max(playback.volume, 0.0f));
    // OpenAL rejects a pitch of 0 or below; the nearest it takes is a very slow rate.
    alSourcef(source.id, AL_PITCH, std::max(playback.pitch, 0.01f));
    // A stream loops by feeding the start again after the end; OpenAL's looping would repeat the
    // queue's buffers as they stand.
    alSourcei(source.id, AL_LOOPING, playback.loop && !source.streaming ? AL_TRUE : AL_FALSE);
    // Read when the next piece is decoded, so a change of loop does not alter pieces already
    // queued.
    if (source.streaming) source.stream->loop = playback.loop;
}

void OpenAlBackend::Play(Voice voice, const std::shared_ptr<const AudioClip>& clip,
                         const AudioPlayback& playback) {
    std::lock_guard lock(m_mutex);
    auto it = m_sources.find(voice);
    if (it == m_sources.end()) return;
    Use();
    Source& s = it->second;
    // A source must be stopped before its buffer can be changed. Clearing `active` then keeps the
    // feeder from restarting it, also when the new clip is empty and nothing follows.
    alSourceStop(s.id);
    if (s.stream) s.stream->active = false;
    if (!clip || clip->frameCount() == 0) return;
    if (clip->streamed()) {
        PlayStreamed(s, clip, playback);
        return;
    }
    // Playing the same decoded clip again keeps the attached buffer. After a stream the source has
    // to drop its queue first, as OpenAL does not mix a queue with a single buffer.
    if (s.clip != clip || s.streaming) {
        alSourcei(s.id, AL_BUFFER, 0);
        alSourcei(s.id, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
        s.clip = clip;
        s.streaming = false;
    }
    Apply(s, playback);
    alSourceRewind(s.id);
    alSourcePlay(s.id);
}

void OpenAlBackend::PlayStreamed(Source& s, const std::shared_ptr<const AudioClip>& clip,
                                 const AudioPlayback& playback) {
    alSourcei(s.id, AL_BUFFER, 0);  // a stopped source lets go of its whole queue
    s.clip = nullptr;
    if (!s.stream) {
        s.stream = std::make_unique<Stream>();
        alGenBuffers(kStreamBuffers, s.stream->buffers.data());
    }
    s.streaming = true;
    Stream& stream = *s.stream;
    stream.reported = false;
    // A new feed for each play, never the old one restarted: the feeder compares feeds to tell
    // whether the pieces it decoded still belong to this play.
    stream.feed = std::make_shared<StreamFeed>();
    stream.loop = playback.loop;
    stream.ended = false;
    stream.error.clear();
    std::string why;
    // Logged at once. stream.error stays empty, so Update does not report the same failure a
    // second time.
    if (!stream.feed->Start(clip, playback.loop, why)) {
        stream.ended = true;
        Log::WarningF("Failed to stream '{}': {}; it stays silent.", clip->file(), why);
        return;
    }
    ALsizei queued = 0;
    // The queue is filled before the source starts, on the caller's thread. A stream with less
    // left than the queue holds simply queues fewer buffers.
    for (unsigned buffer : stream.buffers) {
        if (!Refill(stream, buffer)) break;
        alSourceQueueBuffers(s.id, 1, &buffer);
        ++queued;
    }
    Report(stream);
    if (queued == 0) return;
    Apply(s, playback);
    alSourcePlay(s.id);
    stream.active = true;
    // The feeder starts with the first stream and then stays. It may be asleep without a time
    // limit, hence the wake-up below, and it can go on only once Play releases the mutex.
    if (m_threadContext && !m_feeder.joinable()) StartFeeder();
    m_wake.notify_all();
}

namespace {
size_t PieceFrames(const AudioClip& clip) {
    return static_cast<size_t>(clip.sampleRate * OpenAlBackend::kStreamSeconds);
}

// The size is in bytes: 1000 stereo frames are 2000 values, so 4000 bytes.
void BufferPiece(unsigned buffer, const AudioClip& clip, const std::vector<int16_t>& piece) {
    alBufferData(buffer, Format(clip), piece.data(), static_cast<ALsizei>(piece.size() * sizeof(int16_t)),
                 clip.sampleRate);
}
}  // namespace

// Decodes one piece into `buffer`; false means nothing was left and the buffer must stay off the
// queue. Callers hold m_mutex, which also protects the shared m_piece. `ended` and `error` are
// copied out of the feed so that IsPlaying and Report need not ask a feed the feeder may be using.
bool OpenAlBackend::Refill(Stream& stream, unsigned buffer) {
    StreamFeed& feed = *stream.feed;
    feed.SetLoop(stream.loop);
    const bool filled = feed.Next(m_piece, PieceFrames(*feed.clip())) != 0;
    stream.ended = feed.ended();
    stream.error = feed.error();
    if (filled) BufferPiece(buffer, *feed.clip(), m_piece);
    return filled;
}

// Logs a fault once per play; PlayStreamed clears `reported`.
void OpenAlBackend::Report(Stream& stream) {
    if (stream.error.empty() || stream.reported) return;
    stream.reported = true;
    Log::WarningF("Failed to stream '{}': {}; it stops there.", stream.feed->clip()->file(), stream.error);
}

// Refills on the caller's thread when there is no feeder. Decoding happens under the lock here, as
// nothing else competes for it.
void OpenAlBackend::PumpStreams() {
    for (auto& [voice, s] : m_sources) {
        if (!s.streaming || !s.stream->active) continue;
        Stream& stream = *s.stream;
        ALint processed = 0;
        alGetSourcei(s.id, AL_BUFFERS_PROCESSED, &processed);
        for (; processed > 0; --processed) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(s.id, 1, &buffer);
            if (Refill(stream, buffer)) alSourceQueueBuffers(s.id, 1, &buffer);
        }
        KeepPlaying(s);
    }
}

// Must come after the refill: a source that ran dry has an empty queue until then and would be
// taken for finished.
void OpenAlBackend::KeepPlaying(Source& s) {
    ALint state = AL_STOPPED;
    ALint queued = 0;
    alGetSourcei(s.id, AL_SOURCE_STATE, &state);
    alGetSourcei(s.id, AL_BUFFERS_QUEUED, &queued);
    if (state == AL_PLAYING || state == AL_PAUSED) return;
    if (queued > 0) {
        alSourcePlay(s.id);  // ran dry before it was fed: go on from the new pieces
    } else {
        s.stream->active = false;  // played to its end
    }
}

// Works in three steps so that Play or IsPlaying on the main thread need not wait for decoding:
// take the played buffers under the lock, decode without it, then queue the results under it
// again. The lock is held on entry and on return.
void OpenAlBackend::PumpStreamsDecodingUnlocked(std::unique_lock<std::mutex>& lock) {
    struct Job {
        Voice voice;
        // Shared, so the feed outlives its voice if that is destroyed or played anew while
        // decoding goes on.
        std::shared_ptr<StreamFeed> feed;
        bool loop;
        std::vector<unsigned> buffers;  // played, off the queue, to be filled
        std::vector<std::vector<int16_t>> pieces;
    };
    std::vector<Job> jobs;
    for (auto& [voice, s] : m_sources) {
        if (!s.streaming || !s.stream->active) continue;
        Job job{voice, s.stream->feed, s.stream->loop, {}, {}};
        ALint processed = 0;
        alGetSourcei(s.id, AL_BUFFERS_PROCESSED, &processed);
        for (; processed > 0; --processed) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(s.id, 1, &buffer);
            job.buffers.push_back(buffer);
        }
        // Added even when no buffer has finished, so that KeepPlaying still looks at the source.
        jobs.push_back(std::move(job));
    }

    lock.unlock();
    for (Job& job : jobs) {
        job.feed->SetLoop(job.loop);
        for (size_t i = 0; i < job.buffers.size(); ++i) {
            std::vector<int16_t> piece;
            // At the end there are fewer pieces than buffers: with three played buffers and one
            // piece left, only the first buffer is queued again. The others wait for the next
            // PlayStreamed, which fills the whole set.
            if (job.feed->Next(piece, PieceFrames(*job.feed->clip())) == 0) break;
            job.pieces.push_back(std::move(piece));
        }
    }
    lock.lock();

    for (Job& job : jobs) {
        auto it = m_sources.find(job.voice);
        // Gone, or played anew meanwhile: its buffers went with the old queue.
        if (it == m_sources.end() || !it->second.streaming || it->second.stream->feed != job.feed) continue;
        Source& s = it->second;
        for (size_t i = 0; i < job.pieces.size(); ++i) {
            BufferPiece(job.buffers[i], *job.feed->clip(), job.pieces[i]);
            alSourceQueueBuffers(s.id, 1, &job.buffers[i]);
        }
        s.stream->ended = job.feed->ended();
        s.stream->error = job.feed->error();
        // Stopped while the lock was free: the source must not be started again.
        if (s.stream->active) KeepPlaying(s);
    }
}

void OpenAlBackend::StartFeeder() {
    m_feeder = std::thread([this] { Feed(); });
}

// The feeder's thread. It holds m_mutex except while it waits or decodes, and gives up its context
// before it ends.
void OpenAlBackend::Feed() {
    SetThreadContext()(Context(m_context));
    std::unique_lock lock(m_mutex);
    while (!m_quit) {
        const bool any = std::any_of(m_sources.begin(), m_sources.end(), [](const auto& entry) {
            return entry.second.streaming && entry.second.stream->active;
        });
        // Asleep while nothing streams: an idle game costs no wake-ups.
        if (any)
            m_wake.wait_for(lock, kFeedEvery);
        else
            m_wake.wait(lock);
        if (!m_quit) PumpStreamsDecodingUnlocked(lock);
    }
    SetThreadContext()(nullptr);
}

void OpenAlBackend::Update() {
    std::lock_guard lock(m_mutex);
    if (!m_threadContext) {
        Use();
        PumpStreams();
    }
    // Faults the feeder met are logged here: the log belongs to the main thread.
    for (auto& [voice, s] : m_sources) {
        // Asks for a stream rather than an active one, because a fault may have ended the play
        // before this frame.
        if (s.stream) Report(*s.stream);
    }
}

void OpenAlBackend::Change(Voice voice, const AudioPlayback& playback) {
    std::lock_guard lock(m_mutex);
    auto it = m_sources.find(voice);
    if (it == m_sources.end()) return;
    Use();
    Apply(it->second, playback);
}

void OpenAlBackend::Stop(Voice voice) {
    std::lock_guard lock(m_mutex);
    auto it = m_sources.find(voice);
    if (it == m_sources.end()) return;
    Use();
    alSourceStop(it->second.id);
    // The buffers stay attached to the stopped source until the next Play of another kind or
    // DestroyVoice detaches them.
    if (it->second.stream) it->second.stream->active = false;
}

bool OpenAlBackend::IsPlaying(Voice voice) const {
    std::lock_guard lock(m_mutex);
    auto it = m_sources.find(voice);
    if (it == m_sources.end()) return false;
    Use();
    const Source& s = it->second;
    ALint state = AL_STOPPED;
    alGetSourcei(s.id, AL_SOURCE_STATE, &state);
    if (!s.streaming) return state == AL_PLAYING;
    // A stream that ran dry is still playing until it is fed again; one at its end is done
    // once its last piece has sounded.
    return s.stream->active && (state == AL_PLAYING || !s.stream->ended);
}

// Pauses the whole device rather than each source, so the sources keep their state and position
// and IsPlaying does not change. Without the extension the call does nothing and the sound goes
// on.
void OpenAlBackend::SetPaused(bool paused) {
    using PauseFn = void (*)(ALCdevice*);
    ALCdevice* device = Device(m_device);
    if (!device || !alcIsExtensionPresent(device, "ALC_SOFT_pause_device")) return;
    auto fn = reinterpret_cast<PauseFn>(
        alcGetProcAddress(device, paused ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT"));
    if (fn) fn(device);
}
