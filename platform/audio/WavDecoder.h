#pragma once
// RIFF/WAVE with 16-bit PCM samples (plain or extensible header), mono or stereo.
#include <string>

class AudioClip;

namespace WavDecoder {
bool IsWav(const std::string& bytes);
// On false, `error` says why (one sentence, no trailing period).
bool Decode(const std::string& bytes, AudioClip& clip, std::string& error);
}  // namespace WavDecoder
