/*
 * Registers an item type's fields for content data and raises a candy goal below 1 to 1, adding a
 * message with the value found to the caller's list.
 */
#include "core/ItemTypeData.h"

#include <fmt/format.h>

#include "platform/core/Reflect.h"
#include "platform/render/Sprite.h"

MAKEOVER_ASSET(ItemTypeData, Asset) {
    type.Field("ItemName", &ItemTypeData::ItemName);
    type.Field("ItemType", &ItemTypeData::ItemType);
    type.Field("DotType", &ItemTypeData::DotType);
    type.Field("MergeType", &ItemTypeData::MergeType);
    type.Field("IsMergeGameMode", &ItemTypeData::IsMergeGameMode);
    type.Field("IsUnlock", &ItemTypeData::IsUnlock);
    type.Field("Price", &ItemTypeData::Price);
    type.Field("Icon", &ItemTypeData::Icon);
    type.Field("OtherIcon", &ItemTypeData::OtherIcon);
}

void ItemTypeData::CheckFields(std::vector<std::string>& problems) {
    // The floor is 1, not 0 as in ItemData, because this Price is a number of candies. A record
    // left at the default 0 is therefore reported too.
    if (Price >= 1) return;
    problems.push_back(
        fmt::format("field 'Price' is {}; a puzzle asks for 1 candy or more, so 1 is used", Price));
    Price = 1;
}
