#pragma once
// Proposes merge boards for a target difficulty: a pair of the first tier, the tiers below the
// goal one piece each (some of the lowest left out) and a few stones, placed at random; each proposal is
// played from fresh by the checker's merge solver over several box seeds, and the one whose median moves to
// the goal comes nearest the target is kept.
#include <cstdint>
#include <vector>

#include "core/ContentEnums.h"
#include "merge/MergeLevelData.h"

namespace LevelGen {

struct MergeRequest {
    int columns = 6;
    int rows = 6;
    int stones = 3;
    std::vector<MergeType> tiers;  // the scene's tier list
    MergeType goal = MergeType::EMPTY;
    int target = 8;  // median moves (merges and box taps) from a fresh board
    int runs = 20;
    int tries = 200;
    uint32_t seed = 1;
    int bound = 20;
};

struct MergeProposal {
    MergeEditor::MergeLevelData layout;
    int median = 0;
    int most = 0;
    bool found = false;  // reached within the bound on every seed
};

MergeProposal ProposeMerge(const MergeRequest& request);

}  // namespace LevelGen
