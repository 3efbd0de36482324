/*
 * Holds one day's rows of items and lays the player's saved progress over them. Unlock flags and
 * bought prices live in Prefs; the list getters copy them into the shared assets, while the unlock
 * methods write only to Prefs, so a cached value changes at the next list read. Unlock flags are
 * keyed by day and row position, so reordering rows would hand a saved flag to another type.
 */
#include "core/LevelData.h"

#include <algorithm>

#include "core/SaveKeys.h"
#include "platform/core/Reflect.h"
#include "platform/store/Prefs.h"

MAKEOVER_ASSET(LevelData, Asset) {
    type.Field("LevelIndex", &LevelData::LevelIndex);
    type.Field("LevelItems", &LevelData::LevelItems);
}

// Returns the row position, which doubles as the unlock key, or -1 if the type is not offered. The
// first matching row wins.
int LevelData::FindEntry(ItemType itemType) const {
    for (size_t i = 0; i < LevelItems.size(); ++i) {
        const auto& typeData = LevelItems[i].ItemTypeData;
        if (typeData && typeData->ItemType == itemType) return static_cast<int>(i);
    }
    return -1;
}

std::vector<std::shared_ptr<ItemTypeData>> LevelData::GetItemTypeDatas() {
    std::vector<std::shared_ptr<ItemTypeData>> types;
    types.reserve(LevelItems.size());
    for (size_t i = 0; i < LevelItems.size(); ++i) {
        const auto& typeData = LevelItems[i].ItemTypeData;
        if (!typeData) continue;
        // The key uses the row's position, not its place in the returned list: if row 0 has no
        // type, row 1 comes first in the list but keeps key 1.
        typeData->IsUnlock = Prefs::GetInt(SaveKeys::LevelUnlock(LevelIndex, static_cast<int>(i)), 0) != 0;
        types.push_back(typeData);
    }
    return types;
}

bool LevelData::IsLevelCompleted() const {
    for (size_t i = 0; i < LevelItems.size(); ++i) {
        // One locked row is enough to fail; a day without rows counts as completed.
        if (Prefs::GetInt(SaveKeys::LevelUnlock(LevelIndex, static_cast<int>(i)), 0) == 0) return false;
    }
    return true;
}

std::vector<std::shared_ptr<ItemData>> LevelData::GetItemDatas(ItemType itemType) {
    std::vector<std::shared_ptr<ItemData>> items;
    int entry = FindEntry(itemType);
    if (entry < 0) return items;
    for (const auto& item : LevelItems[entry].ItemDatas) {
        if (!item) continue;
        // A price only ever goes down to 0, so a stored one above it or below 0 is damage.
        const int price = std::max(0, item->Price);
        // An item priced 50 stays at 50 with nothing stored and reads 0 once bought. The result
        // overwrites Price and so becomes the ceiling of the next read.
        item->Price = Prefs::GetInt(SaveKeys::ItemPrice(item->ItemType, item->ItemIndex), price, 0, price);
        items.push_back(item);
    }
    return items;
}

void LevelData::UnlockItem(ItemType itemType, int index) {
    int entry = FindEntry(itemType);
    if (entry < 0) return;
    for (const auto& item : LevelItems[entry].ItemDatas) {
        if (item && item->ItemType == itemType && item->ItemIndex == index) {
            // Buying is stored as a price of 0. The asset in memory keeps its old Price until
            // GetItemDatas runs again.
            Prefs::SetInt(SaveKeys::ItemPrice(item->ItemType, item->ItemIndex), 0);
            return;
        }
    }
}

void LevelData::UnlockItemType(ItemType itemType) {
    int entry = FindEntry(itemType);
    if (entry < 0) return;
    Prefs::SetInt(SaveKeys::LevelUnlock(LevelIndex, entry), 1);
}

// Unlike GetItemTypeDatas this does not read Prefs, so IsUnlock is as fresh as the last list read.
std::shared_ptr<ItemTypeData> LevelData::GetItemTypeData(ItemType itemType) const {
    int entry = FindEntry(itemType);
    return entry < 0 ? nullptr : LevelItems[entry].ItemTypeData;
}
