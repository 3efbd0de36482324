#pragma once
// The board of the day: which board a calendar date plays, and what a win on it stores. The best
// score (fewest chains) is kept per date; the first win of a date also pays the board's reward, in
// the same transaction as the best and the date, so neither a kill nor a clock moved back and forth
// pays a date twice. Playing it never touches the day loop's board or progress.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace DailyBoard {

// 2027-01-01, the date that plays the list's first board; the list then repeats.
constexpr int64_t kFirstDay = 20819;
// More chains than any board takes: a stored best past it is damaged.
constexpr int kMostChains = 9999;

// The list index a date plays: the same for every player on that date, on every run.
size_t IndexFor(int64_t day, size_t count);

// The best score stored for a date; nothing before its first win. A damaged value reads as the
// nearest in range, with one error line: nothing, or a best of kMostChains.
std::optional<int> Best(int64_t day);
// The stored date of the last reward; nothing before the first, or (with one error line) damaged.
std::optional<int64_t> LastRewardDay();
// Whether the date's reward is paid already, or may not be paid (a clock behind the last reward,
// or one the game does not believe).
bool RewardTaken(int64_t today);

struct Result {
    bool stored = false;  // false: the clock is not believed, or the store failed; nothing changed
    int chains = 0;
    int best = 0;          // the date's best after this win
    bool newBest = false;  // this win set it (the first win of the date does)
    int coins = 0;         // the reward paid now (0 once taken)
};
// Today's board won in `chains` chains: stores the best and, when due, pays `reward`.
Result Finish(int64_t today, int chains, int reward);

std::string BestKey(int64_t day);

}  // namespace DailyBoard
