#pragma once
// A cell of the candy board (board/GridCoordinates.h).
#include "board/GridCoordinates.h"

namespace Dazzlet {
using GridCoordinates = ::GridCoordinates;
}  // namespace Dazzlet
