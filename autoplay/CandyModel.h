#pragma once
// The candy board's rules without a scene, piece for piece as the board applies them: a chain
// hits the crates and piggies beside it, leaves, the pieces fall and slide in the same order, and
// the refill deals from the same deck. The content checker and the generator play layouts on it.
#include <cstdint>
#include <vector>

#include "autoplay/CandySolver.h"
#include "candy/RefillDeck.h"
#include "core/ContentEnums.h"

namespace Autoplay {

class CandyModel {
public:
    // `kinds` y-major from the bottom row, as a layout lists its cells; `seed` starts the refills
    // (0 draws from the game's generator); `loops`: chains may close.
    CandyModel(int columns, int rows, const std::vector<DotType>& kinds, uint32_t seed, bool loops);

    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    DotType At(int column, int row) const;
    CandyBoard Board() const;

    struct Outcome {
        int collected = 0;  // goal candies the chain took
        int piggies = 0;    // piggies it broke
    };
    // Plays a dragged chain. A chain whose last cell is its first one again is closed, where chains
    // may close, and takes every candy of its colour. A chain of fewer than two candies does nothing.
    Outcome Play(const std::vector<CandyCell>& chain, DotType goal);

private:
    struct Piece {
        int column = 0;
        int row = 0;
        DotType kind = DotType::EMPTY;
        int life = 1;
    };
    static int LifeOf(DotType kind) { return kind == DotType::BREAKABLE ? 3 : 1; }
    int PieceAt(int column, int row) const;
    void Hit(Piece& piece, int& emptied, Outcome& outcome);
    void IndexByCell();
    void Settle();
    bool Fall(int piece, int colDiff);
    void Refill(int emptied, DotType goal);

    int m_columns;
    int m_rows;
    bool m_loops;
    std::vector<Piece> m_pieces;  // in the board's creation order, which the settle walks
    std::vector<int> m_byCell;
    Dazzlet::RefillDeck m_deck;
};

}  // namespace Autoplay
