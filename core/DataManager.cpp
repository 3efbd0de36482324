/*
 * Answers lookups over the records of all days. The item and type lookups walk LevelDatas in order
 * through each day's own getters, which refresh the cached prices and unlock flags from the store.
 * GetItemData and GetItemTypeData build the whole list and take the first match, so even a single
 * lookup rereads every day.
 */
#include "core/DataManager.h"

#include <algorithm>

#include "core/SaveKeys.h"
#include "platform/core/Reflect.h"
#include "platform/store/Prefs.h"

MAKEOVER_COMPONENT(DataManager, Component) {
    type.Field("DefaultItemData", &DataManager::DefaultItemData);
    type.Field("StreamDatas", &DataManager::StreamDatas);
    type.Field("LevelDatas", &DataManager::LevelDatas);
    type.Field("GiftItemDatas", &DataManager::GiftItemDatas).Optional();
}

void DataManager::Awake() {
    Instance = this;
    for (size_t i = 0; i < LevelDatas.size(); ++i) {
        // An empty slot still uses up its number: with slot 1 empty, the next day is 2. This keeps
        // LevelIndex usable as the index for GetLevelData.
        if (LevelDatas[i]) LevelDatas[i]->LevelIndex = static_cast<int>(i);
    }
}

std::shared_ptr<LevelData> DataManager::GetLevelData(int index) const {
    // An empty slot gives nullptr as well, so a valid index alone does not promise a record.
    if (index < 0 || index >= LevelDataCount()) return nullptr;
    return LevelDatas[index];
}

std::vector<std::shared_ptr<ItemTypeData>> DataManager::GetAllItemTypeData() const {
    std::vector<std::shared_ptr<ItemTypeData>> types;
    for (const auto& level : LevelDatas) {
        if (!level) continue;
        auto dayTypes = level->GetItemTypeDatas();
        types.insert(types.end(), dayTypes.begin(), dayTypes.end());
    }
    return types;
}

std::vector<std::shared_ptr<ItemData>> DataManager::GetItemDatas(ItemType itemType) const {
    std::vector<std::shared_ptr<ItemData>> items;
    for (const auto& level : LevelDatas) {
        if (!level) continue;
        // A later day may offer a look again: the row shows it once, where it first came.
        for (auto& item : level->GetItemDatas(itemType)) {
            // ItemIndex is enough to compare, since the whole list is of one type. Days offering
            // 1, 2 and then 2, 5 give 1, 2, 5, with the first day's record for 2.
            const bool listed = std::any_of(items.begin(), items.end(), [&](const auto& seen) {
                return seen->ItemIndex == item->ItemIndex;
            });
            if (!listed) items.push_back(std::move(item));
        }
    }
    for (const auto& gift : GiftItemDatas) {
        if (!gift || gift->ItemType != itemType) continue;
        // With no stored override the record's own Price is the default, so a gift priced above 0
        // stays out until DailyGift::Claim stores 0 for it.
        const int price = Prefs::GetInt(SaveKeys::ItemPrice(gift->ItemType, gift->ItemIndex), gift->Price);
        if (price > 0) continue;  // not given yet
        // This changes the shared record, so its other holders see the price 0 too.
        gift->Price = 0;
        items.push_back(gift);
    }
    return items;
}

std::shared_ptr<ItemData> DataManager::GetItemData(ItemType itemType, int itemIndex) const {
    for (const auto& item : GetItemDatas(itemType)) {
        if (item->ItemIndex == itemIndex) return item;
    }
    return nullptr;
}

std::shared_ptr<ItemTypeData> DataManager::GetItemTypeData(ItemType itemType) const {
    for (const auto& typeData : GetAllItemTypeData()) {
        if (typeData->ItemType == itemType) return typeData;
    }
    return nullptr;
}

std::shared_ptr<StreamData> DataManager::GetStreamData(StreamType streamType) const {
    for (const auto& stream : StreamDatas) {
        // StreamDatas may hold empty slots, which are passed over.
        if (stream && stream->StreamType == streamType) return stream;
    }
    return nullptr;
}
