/*
 * Turns an avatar item type into a slot of the record and moves the whole record to and from the
 * preference store as one JSON text. SetData and GetData both go through Member, so its switch
 * alone decides which types are kept. Load hands out a separate record, so a change to it lasts
 * only once it is passed to Save.
 */
#include "core/PlayerItemData.h"

#include "core/SaveKeys.h"
#include "platform/store/Prefs.h"
#include "platform/store/Record.h"

MAKEOVER_JSON_RECORD(PlayerItemData, ShortIndex, FaceIndex, HairIndex, SkirtIndex, ShirtIndex, HoodieIndex,
                     ShoeIndex)

int* PlayerItemData::Member(ItemType itemType) {
    switch (itemType) {
        case ItemType::SHORT:
            return &ShortIndex;
        case ItemType::FACE:
            return &FaceIndex;
        case ItemType::HAIR:
            return &HairIndex;
        case ItemType::SKIRT:
            return &SkirtIndex;
        case ItemType::SHIRT:
            return &ShirtIndex;
        case ItemType::HOODIE:
            return &HoodieIndex;
        case ItemType::SHOE:
            return &ShoeIndex;
        default:
            return nullptr;
    }
}

void PlayerItemData::SetData(ItemType itemType, int index) {
    if (int* member = Member(itemType)) *member = index;
}

int PlayerItemData::GetData(ItemType itemType, int defaultIndex) const {
    // The cast lets one switch serve reading and writing; Member only forms an address, and
    // nothing is written through it here.
    const int* member = const_cast<PlayerItemData*>(this)->Member(itemType);
    return member ? *member : defaultIndex;
}

std::string PlayerItemData::ToJson() const {
    return ::ToJson(*this);
}

PlayerItemData PlayerItemData::FromJson(const std::string& text) {
    return RecordFromJson<PlayerItemData>(text, SaveKeys::BODY_PART_DATA);
}

PlayerItemData PlayerItemData::Load() {
    // With nothing stored, the default record is serialised and parsed again, so both cases take
    // the same path.
    return FromJson(Prefs::GetString(SaveKeys::BODY_PART_DATA, PlayerItemData{}.ToJson()));
}

void PlayerItemData::Save(const PlayerItemData& record) {
    Prefs::SetString(SaveKeys::BODY_PART_DATA, record.ToJson());
}
