#pragma once
// Makes the boards of the day in one go: `count` candy layouts named daily_001, daily_002, ... in
// one folder, each with its own goal (a colour and an amount), obstacle mix and target drawn from
// the batch seed and its number, so one board can be made again alone; then the list of boards
// with their goals that the game picks from by date.
#include <cstdint>
#include <filesystem>
#include <string>

namespace LevelGen {

struct DailyRequest {
    std::string folder = "levels/daily";  // under content/
    int count = 365;
    int first = 1;      // the number of the first board made; the rest of the list is kept
    int total = 0;      // boards in the list (0: first + count - 1)
    int minTarget = 8;  // median chains, spread evenly over the boards
    int maxTarget = 16;
    int runs = 50;  // as many seeds as the checker's full run, so what passes here passes there
    int tries = 25;
    uint32_t seed = 1;
};

// Writes the layouts and `folder`/boards.json; false with `error` naming every board that could not
// be made or written (each keeps its layout and entry as they were). Prints a line per board.
bool MakeDailyBoards(const DailyRequest& request, const std::filesystem::path& content, std::string& error);

}  // namespace LevelGen
