#pragma once
// Mono 16-bit PCM WAV encoding.
#include <string>
#include <vector>

class WavFile {
public:
    // Samples in [-1, 1]; anything outside is clamped rather than wrapped.
    static std::string Encode(const std::vector<float>& samples, int rate);
};
