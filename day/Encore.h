#pragma once
// After the last day the days' candy boards come back, one past day at a time: each of its candy
// puzzles is played again on that day's layout for a small reward, with nothing of the day's
// stored. Which past day is up and which of its puzzles are won are stored, so a restart goes on
// where it stopped; once all are won, the next past day is up (after the last, the first again).
#include <memory>
#include <vector>

#include "core/ContentEnums.h"

class DataManager;
class ItemTypeData;
class LevelData;

namespace Encore {

// The past day up, from 0; -1 without days.
int Day(const DataManager& data);
// That day's candy puzzles as cards: copies of its type records (the shared ones are left alone),
// each IsUnlock when won in this round. Merge and cleaning jobs do not come back.
std::vector<std::shared_ptr<ItemTypeData>> Cards(const DataManager& data);
// Stores the win of the card of `type` (inside the caller's transaction); when it was the last
// one, the next past day is up. True when that closed the round.
bool StoreWin(const DataManager& data, ItemType type);

}  // namespace Encore
