#pragma once
// One in-game day: the item types it offers, in order. The position of an entry is the entry index
// of its stored unlock flag, so entries of a shipped day must never be reordered. Lists returned
// here are new; the records in them are the shared assets.
#include <memory>
#include <vector>

#include "core/LevelItem.h"
#include "platform/core/Asset.h"

class LevelData : public Asset {
public:
    int LevelIndex = 0;  // position in DataManager::LevelDatas, set when the catalogue is created
    std::vector<LevelItem> LevelItems;

    // Refreshes each entry's IsUnlock from the store, then lists the types in entry order.
    std::vector<std::shared_ptr<ItemTypeData>> GetItemTypeDatas();
    std::vector<std::shared_ptr<ItemTypeData>> ItemTypeDatas() { return GetItemTypeDatas(); }
    // Every entry's stored flag is set (true for a day without entries). Reads the store only.
    bool IsLevelCompleted() const;
    bool LevelCompleted() const { return IsLevelCompleted(); }
    // The matching entry's items with Price refreshed from the stored overrides; empty without one.
    std::vector<std::shared_ptr<ItemData>> GetItemDatas(ItemType itemType);
    // Stores the price override 0 for that item of the matching entry.
    void UnlockItem(ItemType itemType, int index);
    // Stores the unlock flag of the matching entry. IsUnlock follows at the next GetItemTypeDatas.
    void UnlockItemType(ItemType itemType);
    // The matching entry's type record as it is in memory (not refreshed), or nullptr.
    std::shared_ptr<ItemTypeData> GetItemTypeData(ItemType itemType) const;

private:
    // Entry index of the first entry offering itemType, or -1.
    int FindEntry(ItemType itemType) const;
};
