/*
 * Registers a tile's coordinates, and the column and row inside them, by name for reflection.
 */
#include "merge/MergeCell.h"

#include "platform/core/Reflect.h"

MAKEOVER_RECORD(MergeGame::GridCoordinates) {
    type.Field("column", &MergeGame::GridCoordinates::column).Field("row", &MergeGame::GridCoordinates::row);
}

using MergeGame::MergeCell;

MAKEOVER_COMPONENT(MergeCell, Component) {
    type.Field("Coordinates", &MergeCell::Coordinates);
}
