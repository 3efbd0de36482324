/*
 * Does for furniture what PlayerItemData does for the avatar: a type selects a slot, and the
 * record is stored as one JSON text under its own key. Member decides which types have a slot, for
 * reads and writes alike. Changes stay in the caller's copy until Save writes all the indices at
 * once.
 */
#include "core/RoomItemData.h"

#include "core/SaveKeys.h"
#include "platform/store/Prefs.h"
#include "platform/store/Record.h"

MAKEOVER_JSON_RECORD(RoomItemData, DresserIndex, CouchIndex, LightIndex, WindowIndex, WallArtIndex)

int* RoomItemData::Member(ItemType itemType) {
    switch (itemType) {
        case ItemType::DRESSER:
            return &DresserIndex;
        case ItemType::COUCH:
            return &CouchIndex;
        case ItemType::LIGHT:
            return &LightIndex;
        case ItemType::WINDOW:
            return &WindowIndex;
        case ItemType::WALLART:
            return &WallArtIndex;
        default:
            return nullptr;
    }
}

void RoomItemData::SetData(ItemType itemType, int index) {
    // For a type without a slot, such as HAIR, Member gives nullptr and the record stays as it
    // was.
    if (int* member = Member(itemType)) *member = index;
}

int RoomItemData::GetData(ItemType itemType, int defaultIndex) const {
    const int* member = const_cast<RoomItemData*>(this)->Member(itemType);
    // defaultIndex covers only types without a slot; a slot that was never filled returns its own
    // -1.
    return member ? *member : defaultIndex;
}

std::string RoomItemData::ToJson() const {
    return ::ToJson(*this);
}

RoomItemData RoomItemData::FromJson(const std::string& text) {
    return RecordFromJson<RoomItemData>(text, SaveKeys::ROOM_ITEM_DATA);
}

RoomItemData RoomItemData::Load() {
    return FromJson(Prefs::GetString(SaveKeys::ROOM_ITEM_DATA, RoomItemData{}.ToJson()));
}

void RoomItemData::Save(const RoomItemData& record) {
    Prefs::SetString(SaveKeys::ROOM_ITEM_DATA, record.ToJson());
}
