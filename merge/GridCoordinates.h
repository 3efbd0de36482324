#pragma once
// A cell of the merge board: column 0 on the left, row 0 at the bottom.
#include <cstdint>

namespace MergeGame {

struct GridCoordinates {
    uint8_t column = 0;
    uint8_t row = 0;

    GridCoordinates() = default;
    GridCoordinates(uint8_t column_, uint8_t row_) : column(column_), row(row_) {}

    bool operator==(const GridCoordinates&) const = default;
};

}  // namespace MergeGame
