/*
 * Searches at random for a merge board whose median number of moves to the goal is nearest the
 * request's target. Each try scatters pieces over a shuffled list of cells, plays the board once
 * per box seed and drops it if a run goes past the bound. The best survivor is kept in the
 * proposal as it goes, and an exact hit on the target ends the search early.
 */
#include "tools/levelgen/MergeGenerator.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <random>

#include "autoplay/MergeModel.h"
#include "tools/contentcheck/CandyRating.h"

namespace LevelGen {

MergeProposal ProposeMerge(const MergeRequest& request) {
    MergeProposal best;
    const auto goalAt = std::find(request.tiers.begin(), request.tiers.end(), request.goal);
    const int cells = request.columns * request.rows;
    // The goal must be in the tier list and not be its first entry, as the boards are built from
    // tiers below it. Otherwise the proposal comes back with `found` false.
    if (goalAt == request.tiers.end() || goalAt == request.tiers.begin() || cells < 4) return best;
    const int goalTier = static_cast<int>(goalAt - request.tiers.begin());
    std::mt19937 rng(request.seed);
    int bestDistance = 1 << 30;
    for (int t = 0; t < request.tries; ++t) {
        std::vector<MergeType> kinds(static_cast<size_t>(cells), MergeType::EMPTY);
        std::vector<int> order(static_cast<size_t>(cells));
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), rng);
        size_t at = 0;
        auto put = [&](MergeType kind) {
            if (at < order.size()) kinds[static_cast<size_t>(order[at++])] = kind;
        };
        put(request.tiers[0]);
        put(request.tiers[0]);
        // Every tier below the goal is there but for a few of the lowest three, each missing with an
        // even chance: a gap at tier k costs about 2^k more moves from the box, so only low gaps
        // keep a board within the bound.
        for (int tier = 1; tier < goalTier; ++tier) {
            if (tier > 3 || std::bernoulli_distribution(0.5)(rng))
                put(request.tiers[static_cast<size_t>(tier)]);
        }
        // A stone goes down only while three or more cells are free, so stones leave at least two
        // empty. On 36 cells they stop once 34 are filled, however many were asked for.
        for (int s = 0; s < request.stones && at + 2 < order.size(); ++s) put(MergeType::STONE);
        std::vector<int> moves;
        for (int r = 0; r < request.runs; ++r) {
            // The seeds are 1 to `runs` for every proposal, so all of them are measured against
            // the same ones.
            Autoplay::MergeModel board(kinds, request.columns, request.tiers, 0,
                                       static_cast<uint32_t>(r + 1));
            const int m = board.Reach(request.goal, request.bound);
            // A run that misses the goal counts as one move over the bound, 21 for a bound of 20,
            // so the maximum check below rejects the board.
            moves.push_back(m < 0 ? request.bound + 1 : m);
        }
        const ContentCheck::Spread spread = ContentCheck::SpreadOf(moves);
        if (spread.max > request.bound) continue;
        const int distance = std::abs(spread.median - request.target);
        if (distance >= bestDistance) continue;
        bestDistance = distance;
        best.found = true;
        best.median = spread.median;
        best.most = spread.max;
        best.layout = MergeEditor::MergeLevelData();
        best.layout.ROW = request.columns;
        best.layout.COL = request.rows;
        for (MergeType k : kinds) {
            MergeEditor::Cell cell;
            cell.myType = k;
            cell.ApplyColor();
            best.layout.types.push_back(cell);
        }
        if (distance == 0) break;
    }
    return best;
}

}  // namespace LevelGen
