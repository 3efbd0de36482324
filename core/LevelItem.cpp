/*
 * Registers both fields of a day's entry with the reflection layer under their member names.
 */
#include "core/LevelItem.h"

#include "platform/core/Reflect.h"

MAKEOVER_RECORD(LevelItem) {
    type.Field("ItemTypeData", &LevelItem::ItemTypeData);
    type.Field("ItemDatas", &LevelItem::ItemDatas);
}
