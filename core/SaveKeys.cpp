/*
 * Builds the names of the keys numbered by day or item and keeps the fixed keys in two tables.
 * Read finds an integer key in its table and hands the default and the range to the store, so a
 * damaged value comes back inside its limits.
 */
#include "core/SaveKeys.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/store/Prefs.h"

std::string SaveKeys::LevelUnlock(int dayIndex, int entryIndex) {
    return "level_" + std::to_string(dayIndex) + "_index_" + std::to_string(entryIndex);
}

std::string SaveKeys::ItemPrice(ItemType itemType, int itemIndex) {
    return "Price" + ToString(itemType) + "_index_" + std::to_string(itemIndex);
}

namespace {
// A fixed integer key needs a row here before Read can range-check it. Each row is key, default,
// lowest and highest value.
constexpr SaveKeys::IntKey kIntKeys[] = {
    {SaveKeys::CURRENT_LEVEL, SaveKeys::CURRENT_LEVEL_DEFAULT, 0, INT_MAX},
    {SaveKeys::TOTAL_LEVEL, SaveKeys::TOTAL_LEVEL_DEFAULT, 1, INT_MAX},
    {SaveKeys::FOLLOWER_NUMBER, SaveKeys::FOLLOWER_NUMBER_DEFAULT, 0, INT_MAX},
    {SaveKeys::TOTAL_COIN, SaveKeys::TOTAL_COIN_DEFAULT, 0, INT_MAX},
    // Only 1 counts as done, so any other value must stay what it is.
    {SaveKeys::INTRO_SEQUENCE_DONE, SaveKeys::INTRO_SEQUENCE_DONE_DEFAULT, INT_MIN, INT_MAX},
    {SaveKeys::CURRENT_TUTORIAL_TYPE, SaveKeys::CURRENT_TUTORIAL_TYPE_DEFAULT,
     static_cast<int>(TutorialType::NONE), static_cast<int>(TutorialType::LIVE)},
    {SaveKeys::GRID_INIT_BOOL, SaveKeys::GRID_INIT_BOOL_DEFAULT, INT_MIN, INT_MAX},
    // Any value but the open goal's type is a stale mark.
    {SaveKeys::MERGE_GOAL_MADE, SaveKeys::MERGE_GOAL_MADE_NONE, INT_MIN, INT_MAX},
    {SaveKeys::DAILY_STREAK_DAY, SaveKeys::DAILY_STREAK_DAY_DEFAULT, 0, 7},
    {SaveKeys::ENCORE_DAY, 0, 0, INT_MAX},
    {SaveKeys::ENCORE_WON, 0, 0, INT_MAX},
};
constexpr const char* kTextKeys[] = {SaveKeys::BODY_PART_DATA,  SaveKeys::ROOM_ITEM_DATA,
                                     SaveKeys::GRID_DATA,       SaveKeys::CANDY_BOARD,
                                     SaveKeys::DAILY_LAST_DATE, SaveKeys::DAILY_BOARD_LAST_DATE};
}  // namespace

std::span<const SaveKeys::IntKey> SaveKeys::IntKeys() {
    return kIntKeys;
}

std::span<const char* const> SaveKeys::TextKeys() {
    return kTextKeys;
}

// Keys are compared by text, not by pointer. A key without a row is logged and read with no range
// and no default from here.
int SaveKeys::Read(const char* key, int max) {
    const auto* found = std::find_if(std::begin(kIntKeys), std::end(kIntKeys),
                                     [&](const IntKey& k) { return std::strcmp(k.key, key) == 0; });
    if (found == std::end(kIntKeys)) {
        Log::ErrorF("Failed to read saved value '{}': it is not a known integer key.", key);
        return Prefs::GetInt(key);
    }
    // The caller's max can only narrow the range, and never below min: for TOTAL_LEVEL a max of 0
    // becomes 1, so the limits cannot cross.
    return Prefs::GetInt(found->key, found->defaultValue, found->min,
                         std::max(found->min, std::min(found->max, max)));
}
