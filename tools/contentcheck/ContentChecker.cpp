/*
 * Checks the game's content as a whole and writes a Markdown report on its balance. The scene file
 * supplies the lists of days, layouts, merge tiers and dialogues; the days are turned into puzzle
 * goals and prices, and these are played on the boards by the solver models. The steps share state
 * and depend on their order: the days come before the boards, and the candy runs give the piggy
 * counts from which the coins are worked out. Load errors are picked up from the log, which is
 * captured for the whole run and turned into findings at the end.
 */
#include "tools/contentcheck/ContentChecker.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "autoplay/MergeModel.h"
#include "candy/M3LevelData.h"
#include "core/ItemData.h"
#include "core/ItemTypeData.h"
#include "core/ItemTypeHelper.h"
#include "core/LevelData.h"
#include "core/StreamData.h"
#include "merge/MergeLevelData.h"
#include "platform/content/AssetDatabase.h"
#include "platform/core/Log.h"
#include "platform/core/TypeInfo.h"
#include "tools/contentcheck/CandyRating.h"
#include "tools/contentcheck/CandyRules.h"
#include "tools/contentcheck/DailyCheck.h"
#include "ui/DialogData.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace ContentCheck {

namespace {
std::string FileOf(const std::string& id) {
    return "content/" + id + ".json";
}

// The first component of that type anywhere in the scene.
const json* FindComponent(const json& node, const std::string& type) {
    if (node.is_object()) {
        // A node is tested before its children, so an outer match wins over one nested in it. The
        // pointer returned points into the given tree and is valid only while that tree is
        // unchanged.
        if (auto t = node.find("type"); t != node.end() && t->is_string() && *t == type) return &node;
        for (const auto& [key, value] : node.items()) {
            if (const json* found = FindComponent(value, type)) return found;
        }
    } else if (node.is_array()) {
        for (const json& value : node) {
            if (const json* found = FindComponent(value, type)) return found;
        }
    }
    return nullptr;
}

std::vector<std::string> Strings(const json* component, const char* field) {
    std::vector<std::string> out;
    // A missing component, a missing field and a field that is no array all give an empty list, so
    // callers can pass on the result of FindComponent unchecked.
    if (!component) return out;
    auto it = component->find(field);
    if (it == component->end() || !it->is_array()) return out;
    for (const json& v : *it) {
        if (v.is_string()) out.push_back(v.get<std::string>());
    }
    return out;
}

// What one day asks of the player, split by the board it is played on, with the prices the coin
// check needs.
struct DayGoals {
    std::vector<CandyGoal> candy;
    std::vector<std::pair<std::string, MergeType>> merge;
    std::vector<int> prices;  // of the looks the day puts on sale, free ones left out
};

// `seen` holds the looks earlier days put on sale: a look a day offers again is not new.
DayGoals GoalsOf(const LevelData& day, std::set<std::pair<int, int>>& seen) {
    DayGoals goals;
    for (const LevelItem& entry : day.LevelItems) {
        if (!entry.ItemTypeData) continue;
        const ItemTypeData& type = *entry.ItemTypeData;
        // Merge goals ask for a tier; player types and everything outside merge mode become candy
        // goals. There the type's Price is the number of candies to collect, raised to at least 1
        // so that each goal takes some play.
        if (type.IsMergeGameMode && !ItemTypeHelper::IsPlayerType(type.ItemType))
            goals.merge.emplace_back(type.ItemName, type.MergeType);
        else
            goals.candy.push_back({type.ItemName, type.DotType, std::max(1, type.Price)});
        for (const auto& item : entry.ItemDatas) {
            // The look is recorded before its price is tested, so a free look counts as seen too.
            // The same look twice in one day adds its price once. Days must be passed in playing
            // order for "new" to hold.
            if (!item || !seen.insert({static_cast<int>(item->ItemType), item->ItemIndex}).second) continue;
            if (item->Price > 0) goals.prices.push_back(item->Price);
        }
    }
    return goals;
}

// The file a load error names first ('data/days/day_00.json' or a path ending in content/...), or
// "content" when it names none.
std::string FileNamed(const std::string& text) {
    for (size_t open = text.find('\''); open != std::string::npos; open = text.find('\'', open + 1)) {
        const size_t close = text.find('\'', open + 1);
        if (close == std::string::npos) break;
        std::string quoted = text.substr(open + 1, close - open - 1);
        // Text in quotes counts as a file only when it ends in .json. 'data/days/day_00.json' gets
        // content/ put in front; a longer path is cut at its last content/, so the finding names
        // the file the same way FileOf does.
        if (quoted.size() > 5 && quoted.compare(quoted.size() - 5, 5, ".json") == 0) {
            const size_t at = quoted.rfind("content/");
            return at == std::string::npos ? "content/" + quoted : quoted.substr(at);
        }
        // Moves past the closing quote; otherwise the search would take it for the opening of the
        // next pair.
        open = close;
    }
    return "content";
}

std::string Join(const std::vector<std::string>& parts, const char* with) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) out += (i ? with : "") + parts[i];
    return out;
}

// Carries the state of one check from step to step. It keeps a reference to the options, which
// must outlive it, and Run moves the result out, so an instance serves for one run only.
class Checker {
public:
    explicit Checker(const Options& options) : m_options(options) {
        m_db.SetRoots(options.content, options.cooked);
        for (const auto& [id, text] : options.overrides) m_db.SetText(id, ".json", text);
    }

    Result Run() {
        Log::ClearCaptured();
        // Capture starts before the first load, because a failed reference shows up only as an
        // error line in the log.
        Log::SetCapture(true);
        // Without a readable scene that lists days and candy layouts the steps inside are skipped,
        // but errors logged so far are still turned into findings.
        if (LoadScene()) {
            LoadDays();
            CheckCandy();
            CheckMerge();
            CheckCoins();
            CheckDaily(m_db, FindComponent(m_scene, "DailyBoardPanel"), m_options, m_result);
        }
        // Whatever failed to load on the way: a reference that does not resolve, a bad field.
        for (const LogLine& line : Log::Captured()) {
            if (line.level == LogLevel::Error)
                m_result.findings.push_back({FileNamed(line.text), "", line.text});
        }
        // Comes after the loop above, which still needs the captured lines; clearing them keeps
        // them out of a later check.
        Log::SetCapture(false);
        Log::ClearCaptured();
        return std::move(m_result);
    }

private:
    void Add(std::string file, std::string where, std::string rule) {
        m_result.findings.push_back({std::move(file), std::move(where), std::move(rule)});
    }

    bool LoadScene() {
        const std::string file = FileOf(m_options.scene);
        // The scene is read straight from the content folder and not through m_db, so the override
        // texts do not reach it.
        std::ifstream in(m_options.content / (m_options.scene + ".json"));
        if (!in) {
            Add(file, "", "the scene cannot be read");
            return false;
        }
        std::stringstream text;
        text << in.rdbuf();
        // The arguments turn exceptions off and allow comments in the JSON; bad input then comes
        // back as a discarded value, tested next.
        m_scene = json::parse(text.str(), nullptr, false, true);
        if (m_scene.is_discarded()) {
            Add(file, "", "the scene is not valid JSON");
            return false;
        }
        const json* data = FindComponent(m_scene, "DataManager");
        const json* match = FindComponent(m_scene, "Dazzlet::MatchGameManager");
        const json* merge = FindComponent(m_scene, "MergeGame::MergeGameManager");
        const json* dialogs = FindComponent(m_scene, "DialogManager");
        const json* coins = FindComponent(m_scene, "UICoinSpawner");
        m_dayIds = Strings(data, "LevelDatas");
        m_candyIds = Strings(match, "AllLevels");
        m_mergeIds = Strings(merge, "AllLevels");
        for (const std::string& tier : Strings(merge, "AllTypesInSequence")) {
            MergeType kind{};
            // An unknown tier is reported and left out, while the others keep their order in the
            // scene.
            if (EnumValueNamed(tier, kind))
                m_tiers.push_back(kind);
            else
                Add(file, "MergeGameManager.AllTypesInSequence", fmt::format("'{}' is no merge tier", tier));
        }
        // Without a whole number here the default burst of m_coinBurst stays in force.
        if (coins && coins->contains("amount") && (*coins)["amount"].is_number_integer())
            m_coinBurst = (*coins)["amount"].get<int>();
        for (const auto& [what, list] : {std::pair<const char*, std::vector<std::string>*>{"days", &m_dayIds},
                                         {"candy layouts", &m_candyIds},
                                         {"merge layouts", &m_mergeIds}}) {
            if (list->empty()) Add(file, "", fmt::format("the scene lists no {}", what));
        }
        if (m_tiers.empty()) Add(file, "", "the merge board has no tier list");
        // The rest is only loaded to see that it resolves.
        for (const std::string& id : Strings(data, "StreamDatas")) m_db.Load<StreamData>(id);
        for (const std::string& id : Strings(data, "DefaultItemData")) m_db.Load<ItemData>(id);
        // The ids are kept because LoadDays compares their number with the number of days.
        m_dialogIds = Strings(dialogs, "daysDialogData");
        for (const std::string& id : m_dialogIds) m_db.Load<DialogData>(id);
        if (dialogs && dialogs->contains("introDialogData") && (*dialogs)["introDialogData"].is_string())
            m_db.Load<DialogData>((*dialogs)["introDialogData"].get<std::string>());
        // Missing merge layouts do not stop the check; CheckMerge returns early without them.
        return !m_dayIds.empty() && !m_candyIds.empty();
    }

    void LoadDays() {
        for (size_t d = 0; d < m_dayIds.size(); ++d) {
            auto day = m_db.Load<LevelData>(m_dayIds[d]);
            // A day that fails to load still gets an empty entry, so that index d means the same
            // day in m_days, m_dayIds and m_piggies.
            m_days.push_back(day ? GoalsOf(*day, m_seenLooks) : DayGoals{});
            if (!day) continue;
            for (const LevelItem& entry : day->LevelItems) {
                if (!entry.ItemTypeData) {
                    Add(FileOf(m_dayIds[d]), "", "an entry names no item type");
                    continue;
                }
                for (const auto& item : entry.ItemDatas) {
                    if (!item)
                        Add(FileOf(m_dayIds[d]), ToString(entry.ItemTypeData->ItemType),
                            "an item is missing");
                }
            }
            // Dialogues belong to days by position: with 5 dialogues, the sixth day (d = 5) is
            // reported.
            if (d >= m_dialogIds.size())
                Add(FileOf(m_dayIds[d]), fmt::format("day {}", d + 1), "the day has no dialogue after it");
        }
    }

    std::shared_ptr<Match3Editor::M3LevelData> CandyLayout(size_t day) {
        // Days beyond the end of the list fall back to the first layout. CheckCandy makes the same
        // choice to name the file, so the two must change together. The list is not empty here, as
        // LoadScene has seen to that.
        const size_t k = day < m_candyIds.size() ? day : 0;
        return m_db.Load<Match3Editor::M3LevelData>(m_candyIds[k]);
    }

    void CheckCandy() {
        // Marks the layouts already checked, so that one shared by several days reports its
        // findings once.
        std::vector<char> ruled(m_candyIds.size(), 0);
        // Sized and zeroed up front: a day skipped below counts as 0 piggies in the coin check.
        m_piggies.assign(m_days.size(), 0);
        m_report += fmt::format(
            "## Candy boards\n\nChains per puzzle over {} refill seeds (median / 90th percentile / most), "
            "bound {} chains; the day's first run deals the layout's own seed.\n\n"
            "| Day | Layout | Seed | Puzzles: median / p90 / max | Day median | Target | Day p90 | Piggies | "
            "Lost |\n"
            "|---|---|---|---|---|---|---|---|---|\n",
            m_options.runs, m_options.candyBound);
        for (size_t d = 0; d < m_days.size(); ++d) {
            const DayGoals& goals = m_days[d];
            const size_t k = d < m_candyIds.size() ? d : 0;
            auto layout = CandyLayout(d);
            const std::string file = FileOf(m_candyIds[k]);
            if (!layout) continue;
            if (!ruled[k]) {
                ruled[k] = 1;
                const size_t before = m_result.findings.size();
                CheckCandyLayout(*layout, file, m_result.findings);
                // New findings mean this day is not played and gets no row in the report.
                if (m_result.findings.size() != before) continue;
            }
            if (goals.candy.empty()) continue;
            const CandyRating rating = RateDay(*layout, goals.candy, m_options.runs, m_options.candyBound);
            std::vector<std::string> cells;
            for (size_t i = 0; i < goals.candy.size() && i < rating.puzzles.size(); ++i) {
                const Spread& s = rating.puzzles[i];
                cells.push_back(fmt::format("{} {} {}: {} / {} / {}", goals.candy[i].name,
                                            goals.candy[i].count, ToString(goals.candy[i].colour), s.median,
                                            s.p90, s.max));
            }
            m_report += fmt::format("| {} | {} | {} | {} | {} | {} | {} | {} | {} |\n", d + 1, m_candyIds[k],
                                    layout->Seed, Join(cells, "; "), rating.day.median,
                                    layout->Target > 0 ? std::to_string(layout->Target) : "-", rating.day.p90,
                                    rating.piggies.median, rating.lost);
            // The median is taken over won runs only, and is 0 when the solver won none.
            m_piggies[d] = rating.piggies.median;
            const int target = layout->Target;
            // Compares in whole numbers: with a target of 20, a median of 24 gives 4 * 5 = 20 and
            // passes, while 25 gives 25 and is reported. Lost runs are missing from the median and
            // a few runs say little about it, so both cases are left out.
            if (target > 0 && rating.lost == 0 && m_options.runs >= m_options.targetRuns &&
                std::abs(rating.day.median - target) * 5 > target) {
                Add(file, fmt::format("day {}", d + 1),
                    fmt::format("the day's median of {} chains is more than a fifth off its target of {}",
                                rating.day.median, target));
            }
            if (rating.lost > 0) {
                Add(file, fmt::format("day {}", d + 1),
                    fmt::format("the solver loses {} of {} runs (first with refill seed {}): {}", rating.lost,
                                rating.runs, rating.firstLostSeed, rating.firstFailure));
            }
        }
        m_report += "\n";
    }

    void CheckMerge() {
        if (m_mergeIds.empty() || m_tiers.empty()) return;
        auto layout = m_db.Load<MergeEditor::MergeLevelData>(m_mergeIds[0]);
        if (!layout) return;
        const std::string file = FileOf(m_mergeIds[0]);
        std::vector<MergeType> cells;
        for (const MergeEditor::Cell& cell : layout->types) cells.push_back(cell.myType);
        // The test of ROW catches an empty 0 x 0 layout, whose cell count does match.
        if (static_cast<int>(cells.size()) != layout->ROW * layout->COL || layout->ROW < 1) {
            Add(file, "",
                fmt::format("it lists {} cells for {} x {}", cells.size(), layout->ROW, layout->COL));
            return;
        }
        // The goals of all days in one list, in playing order; goalDays holds the day of the goal
        // at the same index.
        std::vector<std::pair<std::string, MergeType>> goals;
        std::vector<size_t> goalDays;
        for (size_t d = 0; d < m_days.size(); ++d) {
            for (const auto& goal : m_days[d].merge) {
                goals.push_back(goal);
                goalDays.push_back(d);
                if (std::find(m_tiers.begin(), m_tiers.end(), goal.second) == m_tiers.end())
                    Add(FileOf(m_dayIds[d]), goal.first,
                        fmt::format("{} is not on the tier list", ToString(goal.second)));
            }
        }
        std::vector<std::vector<int>> week(goals.size()), fresh(goals.size());
        for (int r = 0; r < m_options.runs; ++r) {
            const uint32_t seed = static_cast<uint32_t>(r + 1);
            // This board lives through all goals of the run, so a later goal starts from what the
            // earlier ones left.
            Autoplay::MergeModel board(cells, layout->ROW, m_tiers, 0, seed);
            bool going = true;
            for (size_t g = 0; g < goals.size(); ++g) {
                if (going) {
                    const int moves = board.Reach(goals[g].second, m_options.mergeBound);
                    // A miss is stored as one more than the bound: with a bound of 200 it becomes
                    // 201, sorts last and shows up in the maximum.
                    week[g].push_back(moves < 0 ? m_options.mergeBound + 1 : moves);
                    // After a miss the week's board is given up, and later goals get no value from
                    // this run. A goal that no run got to has an empty list and shows as 0 / 0 /
                    // 0.
                    going = moves >= 0;
                }
                // A new board with the same seed for each goal shows what the goal costs without
                // help from earlier merges.
                Autoplay::MergeModel lost(cells, layout->ROW, m_tiers, 0, seed);
                const int moves = lost.Reach(goals[g].second, m_options.mergeBound);
                fresh[g].push_back(moves < 0 ? m_options.mergeBound + 1 : moves);
            }
        }
        m_report += fmt::format(
            "## Merge goals\n\nMoves (merges and box taps) over {} box seeds, median / p90 / most; bound "
            "{}.\n\n"
            "| Day | Goal | As the week reaches it | From a fresh board |\n|---|---|---|---|\n",
            m_options.runs, m_options.mergeBound);
        for (size_t g = 0; g < goals.size(); ++g) {
            const Spread w = SpreadOf(week[g]), f = SpreadOf(fresh[g]);
            m_report += fmt::format("| {} | {} | {} / {} / {} | {} / {} / {} |\n", goalDays[g] + 1,
                                    goals[g].first, w.median, w.p90, w.max, f.median, f.p90, f.max);
            for (const auto& [what, spread] :
                 {std::pair<const char*, Spread>{"from the week's board", w}, {"from a fresh board", f}}) {
                // Looks at the maximum, so a single miss among all runs is enough for a finding.
                if (spread.max > m_options.mergeBound)
                    Add(file, fmt::format("day {} {}", goalDays[g] + 1, goals[g].first),
                        fmt::format("not reached {} within {} moves", what, m_options.mergeBound));
            }
        }
        m_report += "\n";
    }

    void CheckCoins() {
        m_report += fmt::format(
            "## Coins\n\nPiggies broken (median run) times the burst of {} coins, against the looks each day "
            "puts on sale.\n\n| Day | Coins | So far | Cheapest new look | New looks' prices | Prices so far "
            "|\n"
            "|---|---|---|---|---|---|\n",
            m_coinBurst);
        int earned = 0, priced = 0;
        for (size_t d = 0; d < m_days.size(); ++d) {
            const DayGoals& goals = m_days[d];
            const int coins = d < m_piggies.size() ? m_piggies[d] * m_coinBurst : 0;
            // Coins only add up; nothing is taken off for looks bought on the way.
            earned += coins;
            int sum = 0;
            for (int p : goals.prices) sum += p;
            priced += sum;
            // Only priced looks are in the list, so 0 can stand for a day with nothing new to buy,
            // which is not reported.
            const int cheapest =
                goals.prices.empty() ? 0 : *std::min_element(goals.prices.begin(), goals.prices.end());
            m_report +=
                fmt::format("| {} | {} | {} | {} | {} | {} |\n", d + 1, coins, earned, cheapest, sum, priced);
            // With a burst of 25 and medians of 3 and 2 piggies, 125 coins are there by day 2; if
            // that day's cheapest new look costs 150, it is reported.
            if (cheapest > 0 && earned < cheapest)
                Add(FileOf(m_dayIds[d]), fmt::format("day {}", d + 1),
                    fmt::format(
                        "the {} coins earned so far buy none of the day's looks (the cheapest costs {})",
                        earned, cheapest));
        }
        m_report += fmt::format("\n{} coins earned in all, {} for every look on sale.\n", earned, priced);
    }

    const Options& m_options;
    AssetDatabase m_db;
    Result m_result;
    json m_scene;
    std::vector<std::string> m_dayIds, m_candyIds, m_mergeIds, m_dialogIds;
    std::vector<MergeType> m_tiers;
    std::vector<DayGoals> m_days;
    std::set<std::pair<int, int>> m_seenLooks;  // (type, index) of every look on sale so far
    std::vector<int> m_piggies;                 // broken in the median run, per day
    int m_coinBurst = 25;
    // Bound to this object's own m_result, so it must be declared after it, and a copied Checker
    // would still write to the report of the first.
    std::string& m_report = m_result.report;
};
}  // namespace

Result Check(const Options& options) {
    return Checker(options).Run();
}

}  // namespace ContentCheck
