#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <fstream>

#include "platform/audio/OggDecoder.h"
#include "platform/audio/WavDecoder.h"
#include "platform/content/AssetDatabase.h"
#include "platform/core/Log.h"

namespace {
// Atomic, so clips made on different threads never share a serial.
std::atomic<uint64_t> g_nextSerial{1};

bool ReadAll(const std::filesystem::path& path, std::string& out) {
    // Opened at the end, so that tellg gives the size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    // In one read: the music is megabytes, and a character at a time cost milliseconds of the start.
    const std::streamoff size = in.tellg();
    // tellg returns -1 on failure, which would turn into a huge size in the cast.
    if (size < 0) return false;
    out.resize(static_cast<size_t>(size));
    in.seekg(0);
    return static_cast<bool>(in.read(out.data(), size));
}

// Cooked sounds first (what the build made from recipes), then clips authored as files.
std::shared_ptr<Asset> LoadClip(const std::string& id, AssetDatabase& db, std::string& error) {
    if (!AssetDatabase::IsSafeId(id)) {
        error = "the id must be a relative path inside content/";
        return nullptr;
    }
    std::vector<std::filesystem::path> candidates;
    for (const char* ext : {".wav", ".ogg"}) candidates.push_back(db.cookedDir() / (id + ext));
    for (const char* ext : {".wav", ".ogg"}) candidates.push_back(db.ContentPath(id, ext));
    for (const auto& path : candidates) {
        std::error_code ec;
        if (path.empty() || !std::filesystem::is_regular_file(path, ec)) continue;
        std::string why;
        if (auto clip = AudioClip::OpenFile(path, why)) return clip;
        // A damaged sound file is no reason to stop the game: the scene gets a clip without samples
        // (every player of it stays silent) and the log says which file and why.
        Log::WarningF("Failed to load sound '{}': {}: {}; it stays silent.", id, path.string(), why);
        return AudioClip::FromSamples({}, 44100);
    }
    // A sound the browser page fetches after the start: tools/web/pack leaves "<name>.later" naming
    // the file to come, and the clip is silent until it is there.
    if (std::string later; ReadAll(db.cookedDir() / (id + ".later"), later)) {
        const auto name =
            std::filesystem::path(id).parent_path() / later.substr(0, later.find_first_of("\r\n"));
        if (AssetDatabase::IsSafeId(name.generic_string())) return AudioClip::Awaited(db.cookedDir() / name);
    }
    error = "there is no " + id + ".wav or .ogg in the cooked folder '" + db.cookedDir().string() +
            "' or the content folder '" + db.contentDir().string() + "'";
    return nullptr;
}

// Registers the loader during static initialization; the variable exists just to run that call.
[[maybe_unused]] const bool g_registered =
    AssetDatabase::RegisterLoader(typeid(AudioClip), LoadClip, "sound", "");
}  // namespace

AudioClip::AudioClip() : m_serial(g_nextSerial++) {}

// The clip is filled in place by the decoder and handed out only if it holds at least one frame,
// so callers get either a playable clip or nullptr with `error` set.
std::shared_ptr<AudioClip> AudioClip::Decode(const std::string& bytes, std::string& error) {
    auto clip = std::make_shared<AudioClip>();
    bool ok = false;
    if (WavDecoder::IsWav(bytes)) {
        ok = WavDecoder::Decode(bytes, *clip, error);
    } else if (OggDecoder::IsOgg(bytes)) {
        ok = OggDecoder::Decode(bytes, *clip, error);
    } else {
        error = "the data is neither a WAV nor an Ogg file";
    }
    if (ok && clip->frameCount() == 0) {
        error = "the sound has no samples";
        ok = false;
    }
    return ok ? clip : nullptr;
}

std::shared_ptr<AudioClip> AudioClip::OpenFile(const std::filesystem::path& path, std::string& error,
                                               double streamLongerThan) {
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        // The RIFF and WAVE marks of a WAV file lie in its first 12 bytes. A shorter file is cut
        // to what was read, so the test sees no padding.
        bytes.resize(12);
        if (!in || !in.read(bytes.data(), 12))
            bytes.resize(static_cast<size_t>(std::max<std::streamsize>(0, in.gcount())));
    }
    auto clip = std::make_shared<AudioClip>();
    if (WavDecoder::IsWav(bytes)) {
        // The header alone tells the length: a long file is never read whole.
        if (!WavDecoder::OpenStreamed(path, *clip, error)) return nullptr;
        if (clip->frameCount() == 0) {
            error = "the sound has no samples";
            return nullptr;
        }
        if (clip->length() > streamLongerThan) return clip;
    }
    // Short WAV files come here too: the clip opened above is dropped and Decode makes a new one
    // with samples.
    if (!ReadAll(path, bytes)) {
        error = "the file cannot be read";
        return nullptr;
    }
    if (OggDecoder::IsOgg(bytes)) {
        // Shared ownership lets a streamed clip keep the compressed bytes without a copy. `bytes`
        // is moved from here on, so the short case decodes from `kept`.
        auto kept = std::make_shared<const std::string>(std::move(bytes));
        if (!OggDecoder::OpenStreamed(kept, path.string(), *clip, error)) return nullptr;
        if (clip->length() > streamLongerThan) return clip;
        return Decode(*kept, error);
    }
    // Data that is neither WAV nor Ogg also ends here, and Decode supplies the error.
    return Decode(bytes, error);
}

// Drops decoded samples, since frameCount() now answers from `frames`. A clip counts as streamed
// by having an opener, so `open` must not be empty.
void AudioClip::SetStream(size_t frames, std::string file,
                          std::function<std::unique_ptr<AudioStream>()> open) {
    samples.clear();
    m_streamFrames = frames;
    m_file = std::move(file);
    m_openStream = std::move(open);
}

std::shared_ptr<AudioClip> AudioClip::Awaited(std::filesystem::path file) {
    auto clip = std::make_shared<AudioClip>();
    clip->m_awaited = std::move(file);
    return clip;
}

bool AudioClip::Arrive() {
    if (m_awaited.empty()) return true;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(m_awaited, ec)) return false;
    std::string why;
    auto came = OpenFile(m_awaited, why);
    if (!came) {
        Log::WarningF("Failed to load sound '{}': {}: {}; it stays silent.", id, m_awaited.string(), why);
    } else {
        sampleRate = came->sampleRate;
        channels = came->channels;
        samples = std::move(came->samples);
        m_streamFrames = came->m_streamFrames;
        m_file = std::move(came->m_file);
        m_openStream = std::move(came->m_openStream);
        // Backends keep copies keyed by serial: the silent one is not this sound.
        m_serial = came->m_serial;
    }
    m_awaited.clear();
    return true;
}

// `samples` counts values, not frames: 44100 values at 44100 Hz in 2 channels are 22050 frames,
// half a second.
std::shared_ptr<AudioClip> AudioClip::FromSamples(std::vector<int16_t> samples, int sampleRate,
                                                  int channels) {
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = sampleRate;
    clip->channels = channels;
    clip->samples = std::move(samples);
    return clip;
}
