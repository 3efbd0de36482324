#pragma once
// Ogg Vorbis, decoded whole at load time (the game's clips are short).
#include <string>

class AudioClip;

namespace OggDecoder {
bool IsOgg(const std::string& bytes);
// On false, `error` says why (one sentence, no trailing period).
bool Decode(const std::string& bytes, AudioClip& clip, std::string& error);
}  // namespace OggDecoder
