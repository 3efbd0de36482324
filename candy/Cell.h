#pragma once
// The background tile of one board cell; its picture comes from the tile template.
#include "candy/GridCoordinates.h"
#include "platform/core/Component.h"

namespace Dazzlet {

class Cell : public Component {
public:
    GridCoordinates Coordinates;
};

}  // namespace Dazzlet
