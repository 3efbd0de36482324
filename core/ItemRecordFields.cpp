// The avatar and room records as editor-set component fields. Kept apart from their JSON form:
// the two registration macros of the same name cannot share a translation unit.
#include "core/PlayerItemData.h"
#include "core/RoomItemData.h"
#include "platform/core/Reflect.h"

MAKEOVER_RECORD(PlayerItemData) {
    type.Field("ShortIndex", &PlayerItemData::ShortIndex);
    type.Field("FaceIndex", &PlayerItemData::FaceIndex);
    type.Field("HairIndex", &PlayerItemData::HairIndex);
    type.Field("SkirtIndex", &PlayerItemData::SkirtIndex);
    type.Field("ShirtIndex", &PlayerItemData::ShirtIndex);
    type.Field("HoodieIndex", &PlayerItemData::HoodieIndex);
    type.Field("ShoeIndex", &PlayerItemData::ShoeIndex);
}

MAKEOVER_RECORD(RoomItemData) {
    type.Field("DresserIndex", &RoomItemData::DresserIndex);
    type.Field("CouchIndex", &RoomItemData::CouchIndex);
    type.Field("LightIndex", &RoomItemData::LightIndex);
    type.Field("WindowIndex", &RoomItemData::WindowIndex);
    type.Field("WallArtIndex", &RoomItemData::WallArtIndex);
}
