#pragma once
// Picks the candy chain a keen player would drag: the longest run of the goal colour, unless
// another chain breaks a piggy or reaches more; obstacles next to a chain count for it, and a
// loop that closes counts every candy of its colour.
#include <cstdint>
#include <vector>

#include "core/ContentEnums.h"

namespace Autoplay {

struct CandyCell {
    int column = 0;
    int row = 0;
};

class CandyBoard {
public:
    CandyBoard(int columns, int rows)
        : m_columns(columns),
          m_rows(rows),
          m_kinds(static_cast<size_t>(columns) * static_cast<size_t>(rows), DotType::EMPTY) {}

    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    DotType At(int column, int row) const;
    void Set(int column, int row, DotType kind) { m_kinds[row * m_columns + column] = kind; }

private:
    int m_columns;
    int m_rows;
    std::vector<DotType> m_kinds;
};

// The chain to drag, in drag order; empty when no two neighbouring candies match. A closed chain
// (every candy of its colour) ends on its first cell again.
// `loops`: the layout lets a chain close.
std::vector<CandyCell> PickCandyChain(const CandyBoard& board, DotType goal, bool loops);

}  // namespace Autoplay
