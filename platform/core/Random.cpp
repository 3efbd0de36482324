/*
 * Draws game numbers from one engine and identifiers from another, both kept for the life of the
 * program. Each starts from a fixed seed, so runs that never call InitState repeat the same
 * sequences. The float, integer and circle draws all advance the game engine, so adding or
 * reordering calls changes every later result.
 */
#include "platform/core/Random.h"

#include <cmath>
#include <random>

namespace {
std::mt19937& Engine() {
    static std::mt19937 engine(5489u);
    return engine;
}
// Identifiers use their own stream so they do not shift the game's numbers.
std::mt19937_64& GuidEngine() {
    static std::mt19937_64 engine(0x9e3779b97f4a7c15ull);
    return engine;
}
}  // namespace

void Random::InitState(uint32_t seed) {
    Engine().seed(seed);
    // Identifiers restart too, so the same seed produces the same GUIDs again.
    GuidEngine().seed(0x9e3779b97f4a7c15ull ^ seed);
}

float Random::value() {
    // 24 random bits over 2^24 - 1 steps so that both 0 and 1 can come out.
    return static_cast<float>(Engine()() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // The subtraction is done in 64 bits because max - min can overflow int, as with INT_MIN to
    // INT_MAX.
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    // Rejection keeps every value equally likely.
    uint32_t limit = UINT32_MAX - UINT32_MAX % span;
    // With a span of 10, limit is 4294967295 - 5 = 4294967290, a multiple of 10; draws from there
    // up are thrown away and repeated.
    uint32_t r;
    do {
        r = Engine()();
    } while (r >= limit);
    return min + static_cast<int>(r % span);
}

vec2 Random::insideUnitCircle() {
    float angle = value() * 6.28318530718f;
    // Area grows with the square of the radius, so the root spreads points evenly: a quarter of
    // the draws fall within radius 0.5, which holds a quarter of the area.
    float radius = std::sqrt(value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

std::string NewGuidText() {
    uint64_t hi = GuidEngine()();
    uint64_t lo = GuidEngine()();
    hi = (hi & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;  // version 4
    lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // variant 10
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    auto put = [&](uint64_t v, int nibbles) {
        // Highest nibble first, so leading zeros are kept and the group has exactly the requested
        // width.
        for (int i = nibbles - 1; i >= 0; --i) out.push_back(hex[(v >> (i * 4)) & 0xF]);
    };
    put(hi >> 32, 8);
    out.push_back('-');
    put((hi >> 16) & 0xFFFF, 4);
    out.push_back('-');
    put(hi & 0xFFFF, 4);
    out.push_back('-');
    put(lo >> 48, 4);
    out.push_back('-');
    put(lo & 0xFFFFFFFFFFFFull, 12);
    return out;
}
