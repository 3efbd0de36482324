/*
 * Estimates how hard a day's candy puzzles are by letting the solver play them many times. Each
 * run gets its own refill seed and plays the goals in order on one board until all are met or one
 * is lost. The chain counts of the runs are then reduced to median, 90th percentile and maximum.
 */
#include "tools/contentcheck/CandyRating.h"

#include <fmt/format.h>

#include <algorithm>
#include <numeric>

#include "autoplay/CandyModel.h"
#include "autoplay/CandySolver.h"

namespace ContentCheck {

CandyRun PlayDay(const Match3Editor::M3LevelData& layout, const std::vector<CandyGoal>& goals, uint32_t seed,
                 int bound) {
    std::vector<DotType> kinds;
    for (const Match3Editor::Cell& cell : layout.types) kinds.push_back(cell.myType);
    // One board serves the whole day, so each puzzle starts from what the one before it left
    // behind. Only the collected count restarts; a surplus is not carried over.
    Autoplay::CandyModel board(layout.ROW, layout.COL, kinds, seed, layout.ClosedChains);
    CandyRun run;
    for (const CandyGoal& goal : goals) {
        int collected = 0, chains = 0;
        while (collected < goal.count) {
            // Tested before a chain is picked, so a puzzle may use exactly `bound` chains and
            // still be won by the last one.
            if (chains == bound) {
                run.chains.push_back(chains);
                run.failure = fmt::format("'{}' ({} {}) is not won in {} chains: {} collected", goal.name,
                                          goal.count, ToString(goal.colour), bound, collected);
                return run;
            }
            const std::vector<Autoplay::CandyCell> chain =
                Autoplay::PickCandyChain(board.Board(), goal.colour, layout.ClosedChains);
            if (chain.empty()) {
                run.chains.push_back(chains);
                run.failure = fmt::format(
                    "'{}' gets stuck after {} chains: no two neighbouring candies match", goal.name, chains);
                return run;
            }
            const Autoplay::CandyModel::Outcome outcome = board.Play(chain, goal.colour);
            collected += outcome.collected;
            run.piggies += outcome.piggies;
            ++chains;
        }
        run.chains.push_back(chains);
    }
    run.won = true;
    return run;
}

uint32_t RunSeed(uint32_t layoutSeed, int run) {
    // Only a non-zero layout seed is used as it is; with a layout seed of 0, run 0 is mixed like
    // the others.
    if (layoutSeed != 0 && run == 0) return layoutSeed;
    // A mix of the two, never 0 (which would hand the refills to the game's generator).
    uint32_t x = layoutSeed * 2654435761u + static_cast<uint32_t>(run + 1) * 40503u;
    x ^= x >> 15;
    x *= 0x2c1b3c6du;
    x ^= x >> 12;
    return x == 0 ? 1 : x;
}

Spread SpreadOf(std::vector<int> values) {
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    auto rank = [&](int percent) {
        const size_t n = values.size();
        // Rounds the rank up: for 10 values the median is (500 + 99) / 100 = 5, the fifth
        // smallest, and the 90th percentile the ninth.
        const size_t at = (n * static_cast<size_t>(percent) + 99) / 100;
        return values[std::clamp<size_t>(at, 1, n) - 1];
    };
    return {rank(50), rank(90), values.back()};
}

CandyRating RateDay(const Match3Editor::M3LevelData& layout, const std::vector<CandyGoal>& goals, int runs,
                    int bound) {
    CandyRating rating;
    rating.runs = runs;
    std::vector<std::vector<int>> perPuzzle(goals.size());
    std::vector<int> days, piggies;
    for (int r = 0; r < runs; ++r) {
        const uint32_t seed = RunSeed(layout.Seed, r);
        const CandyRun run = PlayDay(layout, goals, seed, bound);
        // A lost run has counts up to the puzzle it lost, and these enter the puzzle spreads. The
        // day and piggy spreads below take won runs only, so they are all 0 when every run is
        // lost.
        for (size_t i = 0; i < run.chains.size() && i < goals.size(); ++i)
            perPuzzle[i].push_back(run.chains[i]);
        const int total = std::accumulate(run.chains.begin(), run.chains.end(), 0);
        if (r == 0) rating.shippedChains = total;
        if (!run.won) {
            if (rating.lost++ == 0) {
                rating.firstLostSeed = seed;
                rating.firstFailure = run.failure;
            }
            continue;
        }
        days.push_back(total);
        piggies.push_back(run.piggies);
    }
    for (auto& values : perPuzzle) rating.puzzles.push_back(SpreadOf(values));
    rating.day = SpreadOf(days);
    rating.piggies = SpreadOf(piggies);
    return rating;
}

}  // namespace ContentCheck
