#pragma once
// Builds WAV files in memory, including deliberately broken ones.
#include <cstdint>
#include <string>
#include <vector>

struct WavSpec {
    uint16_t format = 1;     // 1 PCM, 3 float, 0xFFFE extensible
    uint16_t subFormat = 1;  // extensible only
    uint16_t channels = 1;
    uint32_t rate = 22050;
    uint16_t bits = 16;
    std::vector<int16_t> samples;
    int dataSizeExtra = 0;  // added to the data chunk's claimed size
    bool withData = true;
    bool extraChunkFirst = false;  // an odd-sized "LIST" chunk before "fmt ", to test padding
};

inline void PutLe(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

inline std::string MakeWav(const WavSpec& s) {
    std::string body = "WAVE";
    if (s.extraChunkFirst) {
        body += "LIST";
        PutLe(body, 3, 4);
        body += "abc";
        body += '\0';  // pad byte
    }
    const bool ext = s.format == 0xFFFE;
    body += "fmt ";
    PutLe(body, ext ? 40 : 16, 4);
    PutLe(body, s.format, 2);
    PutLe(body, s.channels, 2);
    PutLe(body, s.rate, 4);
    PutLe(body, s.rate * s.channels * s.bits / 8, 4);
    PutLe(body, s.channels * s.bits / 8, 2);
    PutLe(body, s.bits, 2);
    if (ext) {
        PutLe(body, 22, 2);
        PutLe(body, s.bits, 2);
        PutLe(body, 0, 4);
        PutLe(body, s.subFormat, 2);
        body += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    }
    if (s.withData) {
        body += "data";
        PutLe(body, static_cast<uint32_t>(static_cast<int>(s.samples.size() * 2) + s.dataSizeExtra), 4);
        for (int16_t v : s.samples) PutLe(body, static_cast<uint16_t>(v), 2);
    }
    std::string out = "RIFF";
    PutLe(out, static_cast<uint32_t>(body.size()), 4);
    return out + body;
}
