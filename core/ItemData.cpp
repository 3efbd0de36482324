/*
 * Registers an item's fields for loading and replaces a negative price with 0.
 */
#include "core/ItemData.h"

#include <fmt/format.h>

#include "platform/core/Reflect.h"
#include "platform/render/Sprite.h"

MAKEOVER_ASSET(ItemData, Asset) {
    type.Field("ItemType", &ItemData::ItemType);
    type.Field("ItemIndex", &ItemData::ItemIndex);
    type.Field("Price", &ItemData::Price);
    type.Field("Unlock", &ItemData::Unlock);
    type.Field("Icon", &ItemData::Icon);
    type.Field("Tags", &ItemData::Tags).Optional();
}

void ItemData::CheckFields(std::vector<std::string>& problems) {
    if (Price >= 0) return;
    // The message is built before Price is overwritten, so it shows the bad value: -5 is reported,
    // then 0 is kept.
    problems.push_back(fmt::format("field 'Price' is {}; a price is 0 or more, so 0 is used", Price));
    Price = 0;
}
