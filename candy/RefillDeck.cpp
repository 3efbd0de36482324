#include "candy/RefillDeck.h"

#include <algorithm>
#include <climits>

#include "platform/core/Random.h"

namespace Dazzlet {

namespace {
constexpr int kDotTypeCount = 10;  // values of DotType
}

void RefillDeck::Reseed(uint32_t seed) {
    m_seed = seed;
    if (seed != 0) m_engine.seed(seed);
}

uint32_t RefillDeck::ResumedSeed(uint32_t layoutSeed, const std::vector<DotType>& cells) {
    if (layoutSeed == 0) return 0;
    uint32_t h = layoutSeed ^ 2166136261u;
    for (DotType kind : cells) h = (h ^ static_cast<uint32_t>(kind)) * 16777619u;
    return h == 0 ? 1 : h;
}

int RefillDeck::Range(int min, int max) {
    if (m_seed == 0) return Random::Range(min, max);
    if (max <= min) return min;
    // The same rejection as the game's generator, so every value stays equally likely.
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    const uint32_t limit = UINT32_MAX - UINT32_MAX % span;
    uint32_t r;
    do {
        r = static_cast<uint32_t>(m_engine());
    } while (r >= limit);
    return min + static_cast<int>(r % span);
}

void RefillDeck::Plan(std::vector<DotType>& list, int emptied, int offset, DotType required) {
    const int kinds = kDotTypeCount - offset;
    if (kinds < 2) return;
    if (emptied < 3) {
        list.push_back(static_cast<DotType>(Range(1, kinds)));
    } else if (emptied > 4) {
        for (int k = 1; k < kinds; ++k) list.push_back(static_cast<DotType>(k));
        list.push_back(required);
    } else {
        list.push_back(required);
        const std::vector<DotType> before = list;
        auto held = [&before](DotType kind) {
            return std::find(before.begin(), before.end(), kind) != before.end();
        };
        // With a single eligible colour already listed there is nothing new to draw.
        bool free = false;
        for (int k = 1; k < kinds; ++k) free = free || !held(static_cast<DotType>(k));
        while (free) {
            const auto kind = static_cast<DotType>(Range(1, kinds));
            if (held(kind)) continue;
            list.push_back(kind);
            break;
        }
    }
}

DotType RefillDeck::Draw(const std::vector<DotType>& list) {
    // A piece still moving when the refill emptied the list spawns later: give it any candy colour
    // rather than nothing.
    if (list.empty()) return static_cast<DotType>(Range(1, 7));
    return list[static_cast<size_t>(Range(0, static_cast<int>(list.size())))];
}

}  // namespace Dazzlet
