#include "core/ItemTypeData.h"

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
