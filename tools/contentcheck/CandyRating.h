#pragma once
// Plays a day's candy puzzles on its layout the way the self-playing run does, one after the other
// on the same board, over several refill seeds, and sums up how many chains each puzzle took.
#include <cstdint>
#include <string>
#include <vector>

#include "candy/M3LevelData.h"
#include "core/ContentEnums.h"

namespace ContentCheck {

struct CandyGoal {
    std::string name;  // the item type it opens
    DotType colour = DotType::EMPTY;
    int count = 0;
};

struct CandyRun {
    std::vector<int> chains;  // per puzzle played; the last one short of its goal when lost
    int piggies = 0;
    bool won = false;
    std::string failure;  // why a lost run stopped
};

// Plays every goal in order on one board; a puzzle is lost past `bound` chains or when no chain
// is left to drag.
CandyRun PlayDay(const Match3Editor::M3LevelData& layout, const std::vector<CandyGoal>& goals, uint32_t seed,
                 int bound);

// The refill seed of run `run`: the layout's own seed first (what every player meets), then seeds
// made from it; a layout without one is rated over seeds 1, 2, ...
uint32_t RunSeed(uint32_t layoutSeed, int run);

struct Spread {
    int median = 0;
    int p90 = 0;
    int max = 0;
};
// Nearest-rank percentiles.
Spread SpreadOf(std::vector<int> values);

struct CandyRating {
    std::vector<Spread> puzzles;  // chains per goal
    Spread day;                   // chains for the whole day
    Spread piggies;
    int runs = 0;
    int lost = 0;
    uint32_t firstLostSeed = 0;
    std::string firstFailure;
    int shippedChains = 0;  // the day as its own seed deals it
};

CandyRating RateDay(const Match3Editor::M3LevelData& layout, const std::vector<CandyGoal>& goals, int runs,
                    int bound);

}  // namespace ContentCheck
