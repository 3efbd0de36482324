/*
 * Searches for a candy layout of a wanted difficulty by trial. RandomLayout deals boards until one
 * keeps the rules, RateDay measures it, and ProposeCandy keeps the one whose median is nearest the
 * target. The winner then gets its refill seed from TypicalSeed and is rated once more.
 */
#include "tools/levelgen/CandyGenerator.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <random>

#include "tools/contentcheck/CandyRules.h"

namespace LevelGen {

namespace {
// The loop ends only on a board without findings, so the request must be one that some board can
// meet.
Match3Editor::M3LevelData RandomLayout(const CandyRequest& r, std::mt19937& rng) {
    const int cells = r.columns * r.rows;
    for (;;) {
        std::vector<DotType> kinds(static_cast<size_t>(cells), DotType::EMPTY);
        std::vector<int> order(static_cast<size_t>(cells));
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), rng);
        size_t at = 0;
        auto place = [&](DotType kind, int count) {
            // `at` runs on across the place calls, so two obstacles never share a cell; a count
            // beyond the free cells is cut short.
            for (int i = 0; i < count && at < order.size(); ++i)
                kinds[static_cast<size_t>(order[at++])] = kind;
        };
        place(DotType::BREAKABLE, r.crates);
        place(DotType::STONE, r.stones);
        place(DotType::PIGGY, r.piggies);
        std::uniform_int_distribution<int> colour(1, 6);
        for (DotType& k : kinds) {
            // EMPTY marks cells no obstacle took; they all get one of the six colours.
            if (k == DotType::EMPTY) k = static_cast<DotType>(colour(rng));
        }
        Match3Editor::M3LevelData layout;
        // ROW holds the number of columns and COL the number of rows; swapping them would turn the
        // board on its side.
        layout.ROW = r.columns;
        layout.COL = r.rows;
        layout.ClosedChains = r.closedChains;
        for (DotType k : kinds) {
            Match3Editor::Cell cell;
            cell.myType = k;
            cell.ApplyColor();
            layout.types.push_back(cell);
        }
        ContentCheck::Findings broken;
        ContentCheck::CheckCandyLayout(layout, "proposal", broken);
        if (broken.empty()) return layout;
    }
}
}  // namespace

uint32_t TypicalSeed(const Match3Editor::M3LevelData& layout,
                     const std::vector<ContentCheck::CandyGoal>& goals, int runs, int bound) {
    std::vector<std::pair<int, uint32_t>> totals;
    for (int r = 0; r < runs; ++r) {
        const uint32_t seed = ContentCheck::RunSeed(layout.Seed, r);
        const ContentCheck::CandyRun run = ContentCheck::PlayDay(layout, goals, seed, bound);
        if (!run.won) continue;
        totals.emplace_back(std::accumulate(run.chains.begin(), run.chains.end(), 0), seed);
    }
    // 0 stands for "no run was won".
    if (totals.empty()) return 0;
    std::sort(totals.begin(), totals.end());
    // The lower middle of the won runs: of 20 it takes index 9. Equal totals are ordered by seed,
    // so the choice is repeatable.
    return totals[(totals.size() - 1) / 2].second;
}

CandyProposal ProposeCandy(const CandyRequest& request) {
    // One generator serves all tries, so the request's seed settles the whole series of boards.
    std::mt19937 rng(request.seed);
    CandyProposal best;
    int bestDistance = 1 << 30;
    for (int t = 0; t < request.tries; ++t) {
        Match3Editor::M3LevelData layout = RandomLayout(request, rng);
        const ContentCheck::CandyRating rating =
            ContentCheck::RateDay(layout, request.goals, request.runs, request.bound);
        if (rating.lost > 0) continue;
        const int distance = std::abs(rating.day.median - request.target);
        // A tie keeps the earlier board: with target 20, medians 23, 17, 20 keep the first, pass
        // over the second and stop at the third.
        if (distance >= bestDistance) continue;
        bestDistance = distance;
        best = {layout, rating, true};
        if (distance == 0) break;
    }
    if (!best.found) return best;
    // RunSeed works from layout.Seed, so the typical run is looked for before that field is
    // overwritten.
    best.layout.Seed = TypicalSeed(best.layout, request.goals, request.runs, request.bound);
    best.layout.Target = request.target;
    // The seed has changed since the first rating, so the numbers are taken again for the layout
    // as it is returned.
    best.rating = ContentCheck::RateDay(best.layout, request.goals, request.runs, request.bound);
    return best;
}

}  // namespace LevelGen
