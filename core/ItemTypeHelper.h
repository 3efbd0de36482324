#pragma once
// Which item types belong to the avatar and which to the room, and which are cleaning jobs.
#include <vector>

#include "core/ContentEnums.h"

class ItemTypeHelper {
public:
    // False only for the room's types (furniture and ROOM_CLEAR); NONE counts as an avatar type.
    static bool IsPlayerType(ItemType itemType);
    static bool IsItemClearType(ItemType itemType);
    // The order in which the avatar (true) or the room (false) applies its saved record.
    static std::vector<ItemType> GetItemTypes(bool IsPlayerType = true);
};
