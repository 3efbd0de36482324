/*
 * Checks the boards of the day in two stages: the scene's panel gives the id of a list, then the
 * list's entries are loaded, held to the layout rules and rated by the solver one at a time. A
 * problem goes into result.findings and the loop moves on, so one bad board does not hide the
 * next. The medians and 90th percentiles gathered on the way end up in one section of
 * result.report.
 */
#include "tools/contentcheck/DailyCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "candy/M3LevelData.h"
#include "core/DailyBoardList.h"
#include "tools/contentcheck/CandyRating.h"
#include "tools/contentcheck/CandyRules.h"

namespace ContentCheck {

void CheckDaily(AssetDatabase& db, const nlohmann::json* panel, const Options& options, Result& result) {
    const std::string scene = "content/" + options.scene + ".json";
    // The null test has to come first, as the other two read through the pointer. Without a list
    // id there is nothing to load, so the report gets no section either.
    if (!panel || !panel->contains("Boards") || !(*panel)["Boards"].is_string()) {
        result.findings.push_back(
            {scene, "DailyBoardPanel.Boards", "the scene names no list of boards of the day"});
        return;
    }
    const std::string listId = (*panel)["Boards"].get<std::string>();
    const std::string listFile = "content/" + listId + ".json";
    auto list = db.Load<DailyBoardList>(listId);
    if (!list) return;  // the load error is a finding of its own
    // A short list is reported but its boards are still checked below. Repeated entries count
    // towards this size.
    if (list->Boards.size() < kDailyBoards)
        result.findings.push_back(
            {listFile, "",
             fmt::format("it holds {} boards; {} keep a board from coming back within a year",
                         list->Boards.size(), kDailyBoards)});
    std::vector<int> medians, p90s;
    std::set<std::string> seen;
    int lostBoards = 0;
    for (size_t i = 0; i < list->Boards.size(); ++i) {
        const DailyBoardEntry& entry = list->Boards[i];
        const std::string where = fmt::format("Boards[{}]", i);
        // insert gives false for a layout already seen; skipping it keeps its numbers from
        // weighing twice in the spreads.
        if (!seen.insert(entry.Layout).second) {
            result.findings.push_back({listFile, where, fmt::format("'{}' is listed twice", entry.Layout)});
            continue;
        }
        auto layout = db.Load<Match3Editor::M3LevelData>(entry.Layout);
        if (!layout) continue;
        const std::string file = "content/" + entry.Layout + ".json";
        const size_t before = result.findings.size();
        CheckCandyLayout(*layout, file, result.findings);
        // More findings than before mean CheckCandyLayout found a broken rule, and such a board is
        // not given to the solver.
        if (result.findings.size() != before) continue;
        const CandyRating rating = RateDay(*layout, {{"the board of the day", entry.Goal, entry.Amount}},
                                           options.runs, options.candyBound);
        medians.push_back(rating.day.median);
        p90s.push_back(rating.day.p90);
        // A lost board is reported for that alone; its median is not compared with the target as
        // well.
        if (rating.lost > 0) {
            ++lostBoards;
            result.findings.push_back(
                {file, where,
                 fmt::format("the solver loses {} of {} runs (first with refill seed {}): {}", rating.lost,
                             rating.runs, rating.firstLostSeed, rating.firstFailure)});
        } else if (layout->Target > 0 && options.runs >= options.targetRuns &&
                   std::abs(rating.day.median - layout->Target) * 5 > layout->Target) {
            // Multiplying by 5 keeps the test in whole numbers: with a target of 20, a median of
            // 24 gives 20 and passes, while 25 gives 25 and is reported.
            result.findings.push_back(
                {file, where,
                 fmt::format("the median of {} chains is more than a fifth off its target of {}",
                             rating.day.median, layout->Target)});
        }
    }
    // These are spreads over boards, not runs: m.p90 is the median of the board at the 90th
    // percentile, while p.max is the largest of the boards' own 90th percentiles.
    const Spread m = SpreadOf(medians), p = SpreadOf(p90s);
    result.report += fmt::format(
        "## Boards of the day\n\n{} boards in `{}`, each rated over {} refill seeds, bound {} chains. Median "
        "chains of a board: {} at the median board, {} at the 90th percentile, {} at most; 90th-percentile "
        "chains at most {}. Boards lost on some seed: {}.\n\n",
        list->Boards.size(), listId, options.runs, options.candyBound, m.median, m.p90, m.max, p.max,
        lostBoards);
}

}  // namespace ContentCheck
