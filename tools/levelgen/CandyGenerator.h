#pragma once
// Proposes candy layouts for a target difficulty: random boards of the asked size and obstacles
// that keep the layout rules, each rated by the checker's solver over many refill seeds; the one
// whose median chains for the day comes nearest the target is kept, with the refill seed of a run
// that played like that median.
#include <cstdint>
#include <string>
#include <vector>

#include "candy/M3LevelData.h"
#include "tools/contentcheck/CandyRating.h"

namespace LevelGen {

struct CandyRequest {
    int columns = 8;
    int rows = 9;
    int crates = 0;
    int stones = 0;
    int piggies = 0;
    bool closedChains = false;
    std::vector<ContentCheck::CandyGoal> goals;
    int target = 20;  // median chains for all the goals, one after the other
    int runs = 20;    // refill seeds each proposal is rated over
    int tries = 60;   // proposals
    uint32_t seed = 1;
    int bound = 30;
};

struct CandyProposal {
    Match3Editor::M3LevelData layout;
    ContentCheck::CandyRating rating;
    bool found = false;  // a proposal kept the rules and was won on every seed
};

CandyProposal ProposeCandy(const CandyRequest& request);

// The refill seed for `layout` whose run takes the median chains of the layout's seeds: what the
// layout then deals every player is its typical board.
uint32_t TypicalSeed(const Match3Editor::M3LevelData& layout,
                     const std::vector<ContentCheck::CandyGoal>& goals, int runs, int bound);

}  // namespace LevelGen
