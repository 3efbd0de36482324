#pragma once
// A cell of the candy board: column from the left, row from the bottom.
#include <cstdint>

namespace Dazzlet {

struct GridCoordinates {
    uint8_t column = 0;
    uint8_t row = 0;

    GridCoordinates() = default;
    GridCoordinates(uint8_t column, uint8_t row) : column(column), row(row) {}

    bool operator==(const GridCoordinates&) const = default;
};

}  // namespace Dazzlet
