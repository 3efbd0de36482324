/*
 * Works out which past day is up for replay and which of its candy puzzles are won, from two
 * stored numbers. Day finds the day, Entries its puzzles, and Cards and StoreWin both go through
 * them, so a bit of ENCORE_WON means the same entry in each.
 */
#include "day/Encore.h"

#include "core/DataManager.h"
#include "core/ItemTypeData.h"
#include "core/ItemTypeHelper.h"
#include "core/LevelData.h"
#include "core/SaveKeys.h"
#include "platform/store/Prefs.h"

namespace Encore {

namespace {
// The merge test matches the one in GameManager::OnItemUnlock; the two must change together.
bool Replayed(const ItemTypeData& type) {
    const bool merge = type.IsMergeGameMode && !ItemTypeHelper::IsPlayerType(type.ItemType);
    return !merge && !ItemTypeHelper::IsItemClearType(type.ItemType);
}

// The entries of the day that come back, by entry index.
std::vector<int> Entries(const LevelData& day) {
    std::vector<int> out;
    for (size_t i = 0; i < day.LevelItems.size(); ++i) {
        const auto& type = day.LevelItems[i].ItemTypeData;
        if (type && Replayed(*type)) out.push_back(static_cast<int>(i));
    }
    return out;
}
}  // namespace

int Day(const DataManager& data) {
    const int days = data.LevelDataCount();
    if (days <= 0) return -1;
    // A day without a candy puzzle is passed over.
    const int first = SaveKeys::Read(SaveKeys::ENCORE_DAY) % days;
    // Starts at the stored day and wraps round once: of 7 days with 5 stored it tries 5, 6, 0 and
    // so on to 4.
    for (int k = 0; k < days; ++k) {
        const int day = (first + k) % days;
        if (auto level = data.GetLevelData(day); level && !Entries(*level).empty()) return day;
    }
    return -1;
}

std::vector<std::shared_ptr<ItemTypeData>> Cards(const DataManager& data) {
    std::vector<std::shared_ptr<ItemTypeData>> cards;
    const int day = Day(data);
    auto level = day >= 0 ? data.GetLevelData(day) : nullptr;
    if (!level) return cards;
    const int won = SaveKeys::Read(SaveKeys::ENCORE_WON);
    for (int entry : Entries(*level)) {
        auto card =
            std::make_shared<ItemTypeData>(*level->LevelItems[static_cast<size_t>(entry)].ItemTypeData);
        // Bits 0 to 30 hold the wins, which keeps the number from going negative.
        card->IsUnlock = entry < 31 && (won >> entry & 1);
        cards.push_back(std::move(card));
    }
    return cards;
}

bool StoreWin(const DataManager& data, ItemType type) {
    const int day = Day(data);
    auto level = day >= 0 ? data.GetLevelData(day) : nullptr;
    if (!level) return false;
    int won = SaveKeys::Read(SaveKeys::ENCORE_WON);
    bool all = true;
    for (int entry : Entries(*level)) {
        if (entry >= 31) continue;
        if (level->LevelItems[static_cast<size_t>(entry)].ItemTypeData->ItemType == type) won |= 1 << entry;
        all = all && (won >> entry & 1);
    }
    // Until the round is full only the bits are stored. The last win moves the day on and clears
    // them, since they would otherwise count for the next day's entries.
    if (!all) {
        Prefs::SetInt(SaveKeys::ENCORE_WON, won);
        return false;
    }
    Prefs::SetInt(SaveKeys::ENCORE_DAY, (day + 1) % data.LevelDataCount());
    Prefs::SetInt(SaveKeys::ENCORE_WON, 0);
    return true;
}

}  // namespace Encore
