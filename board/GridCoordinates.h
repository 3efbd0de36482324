#pragma once
// A cell of a puzzle board: column from the left, row from the bottom. Both boards name it in
// their own namespace (Dazzlet::GridCoordinates, MergeGame::GridCoordinates); it is one record.
#include <cstdint>

struct GridCoordinates {
    uint8_t column = 0;
    uint8_t row = 0;

    GridCoordinates() = default;
    GridCoordinates(uint8_t column, uint8_t row) : column(column), row(row) {}

    bool operator==(const GridCoordinates&) const = default;
};
