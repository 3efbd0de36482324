/*
 * Registers the column and row record and the component that holds one, making both reachable by
 * field name.
 */
#include "candy/Cell.h"

#include "platform/core/Reflect.h"

MAKEOVER_RECORD(Dazzlet::GridCoordinates) {
    type.Field("column", &Dazzlet::GridCoordinates::column).Field("row", &Dazzlet::GridCoordinates::row);
}

namespace Dazzlet {

MAKEOVER_COMPONENT(Cell, Component) {
    type.Field("Coordinates", &Cell::Coordinates);
}

}  // namespace Dazzlet
