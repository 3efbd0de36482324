#include "core/SaveKeys.h"

std::string SaveKeys::LevelUnlock(int dayIndex, int entryIndex) {
    return "level_" + std::to_string(dayIndex) + "_index_" + std::to_string(entryIndex);
}

std::string SaveKeys::ItemPrice(ItemType itemType, int itemIndex) {
    return "Price" + ToString(itemType) + "_index_" + std::to_string(itemIndex);
}
