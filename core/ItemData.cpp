#include "core/ItemData.h"

#include "platform/core/Reflect.h"
#include "platform/render/Sprite.h"

MAKEOVER_ASSET(ItemData, Asset) {
    type.Field("ItemType", &ItemData::ItemType);
    type.Field("ItemIndex", &ItemData::ItemIndex);
    type.Field("Price", &ItemData::Price);
    type.Field("Unlock", &ItemData::Unlock);
    type.Field("Icon", &ItemData::Icon);
}
