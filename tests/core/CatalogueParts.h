#pragma once
// Catalogue records made in code, for tests that need a day or an item row without content files.
#include <memory>

#include "core/ItemData.h"
#include "core/ItemTypeData.h"

// An item type whose puzzle asks for `price` candies.
inline std::shared_ptr<ItemTypeData> NewItemType(ItemType type, int price = 10) {
    auto data = std::make_shared<ItemTypeData>();
    data->ItemType = type;
    data->ItemName = ToString(type);
    data->Price = price;
    return data;
}

inline std::shared_ptr<ItemData> NewItem(ItemType type, int index, int price) {
    auto data = std::make_shared<ItemData>();
    data->ItemType = type;
    data->ItemIndex = index;
    data->Price = price;
    return data;
}
