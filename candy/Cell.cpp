/*
 * Exposes the tile's board position to reflection under the name Coordinates.
 */
#include "candy/Cell.h"

#include "platform/core/Reflect.h"

namespace Dazzlet {

MAKEOVER_COMPONENT(Cell, Component) {
    type.Field("Coordinates", &Cell::Coordinates);
}

}  // namespace Dazzlet
