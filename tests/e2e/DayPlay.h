#pragma once
// The second day of a returning player, played by the real executable, and the checks of what its
// store holds after the play was stopped (a kill) or starved (a failed write) somewhere in it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

inline constexpr int kStartCoins = 100;
inline constexpr int kShirtPrice = 40;  // shirt 1 of the second day
inline constexpr const char* kShirtPriceKey = "PriceSHIRT_index_1";
inline constexpr const char* kShirtWonKey = "level_1_index_0";
inline constexpr int kCandyReward = 100;  // the piggies the play's chains break
inline constexpr int kBurst = 25;         // coins a piggy pays

// A returning player on the second day with the shorts opened, the shirt's candy puzzle still to win
// and coins for the dearer shirt; the room cleaning's board holds a pair of brooms.
void SeedSave(const std::filesystem::path& saveDir);
// The stored merge board of that day: a pair of brooms, stones in two corners.
std::string BroomPairBoard();

// Wins the shirt's candy puzzle (its chains break piggies: the reward comes with the win), buys and
// wears shirt 1, wins the room cleaning (the day's last type), ends the day, streams and goes back to
// the menu: the candy win, the purchase, Done, the merge win, the day change and the stream all write.
// The chains are those of the board that --seed 1 lays out.
extern const char* const kPlay;

struct Killed {
    bool killed = false;
    int exitCode = -1;
};

// Runs the game on the script; `hook` (the kill or the failure) set to the Nth store write when
// atWrite > 0; killed after `killAfter` when that is not zero.
Killed RunGame(const std::filesystem::path& folder, const std::filesystem::path& saveDir,
               const std::string& script, long atWrite,
               std::chrono::milliseconds killAfter = std::chrono::milliseconds::zero(),
               const char* hook = "MAKEOVER_STORE_KILL_AT_WRITE");

std::string IntegrityCheck(const std::filesystem::path& file);

// What a kill left, checked; `what` names the kill in failures.
struct Left {
    int day = 0;
    int coins = 0;
    int boardCoins = 0;  // paid by the day's candy board so far
    bool candyWon = false;
    bool bought = false;
    bool roomCleaned = false;
};

// Checks that the stored state is whole and consistent, then that the game starts again on it.
Left CheckWhatIsLeft(const std::filesystem::path& folder, const std::filesystem::path& saveDir,
                     const std::string& what);
