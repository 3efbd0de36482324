#pragma once
// RIFF/WAVE with 16-bit PCM samples (plain or extensible header), mono or stereo.
#include <filesystem>
#include <string>

class AudioClip;

namespace WavDecoder {
bool IsWav(const std::string& bytes);
// On false, `error` says why (one sentence, no trailing period).
bool Decode(const std::string& bytes, AudioClip& clip, std::string& error);
// Reads only the header of the file and makes `clip` stream the samples of its data chunk.
bool OpenStreamed(const std::filesystem::path& path, AudioClip& clip, std::string& error);
}  // namespace WavDecoder
