#pragma once
// Ogg Vorbis: decoded whole at load time, or streamed from the file's bytes (kept compressed in
// memory, a tenth of the decoded size).
#include <memory>
#include <string>

class AudioClip;

namespace OggDecoder {
bool IsOgg(const std::string& bytes);
// On false, `error` says why (one sentence, no trailing period).
bool Decode(const std::string& bytes, AudioClip& clip, std::string& error);
// Makes `clip` decode `bytes` a piece at a time as it plays; `file` names them in messages.
bool OpenStreamed(const std::shared_ptr<const std::string>& bytes, const std::string& file, AudioClip& clip,
                  std::string& error);
}  // namespace OggDecoder
