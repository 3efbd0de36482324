#pragma once
// The content catalogue: the days in play order, the default items and the streams, with lookups
// across days. Records returned are the shared assets; lists returned are new.
#include <memory>
#include <vector>

#include "core/LevelData.h"
#include "core/StreamData.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class DataManager : public Component {
public:
    static inline Ref<DataManager> Instance;

    std::vector<std::shared_ptr<ItemData>> DefaultItemData;  // worn before the makeover
    std::vector<std::shared_ptr<StreamData>> StreamDatas;
    std::vector<std::shared_ptr<LevelData>> LevelDatas;
    // Looks given only by the daily streak: in a row once owned, never offered for coins.
    std::vector<std::shared_ptr<ItemData>> GiftItemDatas;

    // Publishes the instance and numbers the days by their position.
    void Awake() override;

    int LevelDataCount() const { return static_cast<int>(LevelDatas.size()); }
    std::shared_ptr<LevelData> GetLevelData(int index) const;
    // Every day's types (refreshed) in day and entry order; a type on several days is listed per day.
    std::vector<std::shared_ptr<ItemTypeData>> GetAllItemTypeData() const;
    // Every day's items of the type (prices refreshed), day after day, each once, then the owned gifts.
    std::vector<std::shared_ptr<ItemData>> GetItemDatas(ItemType itemType) const;
    std::shared_ptr<ItemData> GetItemData(ItemType itemType, int itemIndex) const;
    // The earliest day's record of the type, after a refresh of every day.
    std::shared_ptr<ItemTypeData> GetItemTypeData(ItemType itemType) const;
    std::shared_ptr<StreamData> GetStreamData(StreamType streamType) const;
};
