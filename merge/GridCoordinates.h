#pragma once
// A cell of the merge board (board/GridCoordinates.h).
#include "board/GridCoordinates.h"

namespace MergeGame {
using GridCoordinates = ::GridCoordinates;
}  // namespace MergeGame
