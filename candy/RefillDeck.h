#pragma once
// The colours a refill deals. A layout with a seed deals from a generator of its own, started
// when the board is laid out, so the same chains on the same board bring the same candies for
// every player (and a rating made from that seed holds); without one it draws from the game's.
#include <cstdint>
#include <random>
#include <vector>

#include "core/ContentEnums.h"

namespace Dazzlet {

class RefillDeck {
public:
    // 0 draws from the game's generator, as layouts without a seed always have.
    void Reseed(uint32_t seed);
    uint32_t seed() const { return m_seed; }
    // The seed a saved board of a seeded layout goes on with: the same board, the same refills.
    // 0 (unseeded) stays 0.
    static uint32_t ResumedSeed(uint32_t layoutSeed, const std::vector<DotType>& cells);

    // Uniform in [min, max): max excluded; min when max <= min.
    int Range(int min, int max);

    // Adds to `list` the kinds a refill of `emptied` cells may bring: a single random colour for a
    // small refill, the goal colour and one other for a middling one, every colour and the goal
    // twice for a large one. `offset` kinds at the end of DotType are not candies.
    void Plan(std::vector<DotType>& list, int emptied, int offset, DotType required);
    // One kind from `list`; a random candy colour when it is empty.
    DotType Draw(const std::vector<DotType>& list);

private:
    uint32_t m_seed = 0;
    std::mt19937 m_engine;
};

}  // namespace Dazzlet
