/*
 * Registers the tile component, with its board coordinates as a named field.
 */
#include "merge/MergeCell.h"

#include "platform/core/Reflect.h"

using MergeGame::MergeCell;

MAKEOVER_COMPONENT(MergeCell, Component) {
    type.Field("Coordinates", &MergeCell::Coordinates);
}
