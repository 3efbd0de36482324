#pragma once
// The background tile of one board cell; its picture comes from the tile template.
#include "merge/GridCoordinates.h"
#include "platform/core/Component.h"

namespace MergeGame {

class MergeCell : public Component {
public:
    GridCoordinates Coordinates;
};

}  // namespace MergeGame
