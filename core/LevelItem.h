#pragma once
// One entry of a day: the item type offered and the items of that type it brings, in display order.
#include <memory>
#include <vector>

#include "core/ItemData.h"
#include "core/ItemTypeData.h"

struct LevelItem {
    std::shared_ptr<::ItemTypeData> ItemTypeData;      // never empty in authored content
    std::vector<std::shared_ptr<ItemData>> ItemDatas;  // empty for the cleaning jobs
};
