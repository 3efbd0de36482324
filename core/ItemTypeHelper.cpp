/*
 * Splits the item types between avatar and room and picks out the cleaning jobs, using fixed lists
 * and no state.
 */
#include "core/ItemTypeHelper.h"

bool ItemTypeHelper::IsPlayerType(ItemType itemType) {
    switch (itemType) {
        case ItemType::DRESSER:
        case ItemType::WINDOW:
        case ItemType::COUCH:
        case ItemType::LIGHT:
        case ItemType::WALLART:
        case ItemType::ROOM_CLEAR:
            return false;
        // A room type added to the enum must get a case above, or it falls through to the avatar.
        default:
            return true;
    }
}

bool ItemTypeHelper::IsItemClearType(ItemType itemType) {
    return itemType == ItemType::ROOM_CLEAR || itemType == ItemType::FACE_CLEAR ||
           itemType == ItemType::CLOTH_CLEAR;
}

// Between them the two lists name each type except NONE once, 9 for the avatar and 6 for the room,
// in agreement with the switch above.
std::vector<ItemType> ItemTypeHelper::GetItemTypes(bool IsPlayerType) {
    if (IsPlayerType) {
        return {ItemType::SHORT,  ItemType::FACE, ItemType::HAIR,        ItemType::SKIRT,     ItemType::SHIRT,
                ItemType::HOODIE, ItemType::SHOE, ItemType::CLOTH_CLEAR, ItemType::FACE_CLEAR};
    }
    return {ItemType::DRESSER, ItemType::COUCH,  ItemType::LIGHT,
            ItemType::WALLART, ItemType::WINDOW, ItemType::ROOM_CLEAR};
}
