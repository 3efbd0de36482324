/*
 * Registers a board cell's column and row for reflection, by name.
 */
#include "board/GridCoordinates.h"

#include "platform/core/Reflect.h"

MAKEOVER_RECORD(GridCoordinates) {
    type.Field("column", &GridCoordinates::column).Field("row", &GridCoordinates::row);
}
