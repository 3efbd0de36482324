/*
 * Plays chains on a grid kept as a fixed list of pieces, one for each cell, empty cells included.
 * Play empties the chained candies and hits the obstacles beside them, then Settle drops the
 * pieces and Refill deals new kinds from the deck, settling after each pass. Pieces keep their
 * index and only trade coordinates, so the list order, which decides who moves first, survives a
 * turn. m_byCell maps a cell back to its piece and has to follow each trade.
 */
#include "autoplay/CandyModel.h"

#include <algorithm>
#include <cstdlib>

namespace Autoplay {

CandyModel::CandyModel(int columns, int rows, const std::vector<DotType>& kinds, uint32_t seed, bool loops)
    : m_columns(columns), m_rows(rows), m_loops(loops) {
    m_deck.Reseed(seed);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const size_t i = static_cast<size_t>(r) * columns + c;
            // A cell beyond the end of the list starts EMPTY.
            const DotType kind = i < kinds.size() ? kinds[i] : DotType::EMPTY;
            m_pieces.push_back({c, r, kind, LifeOf(kind)});
        }
    }
    IndexByCell();
}

DotType CandyModel::At(int column, int row) const {
    const int i = PieceAt(column, row);
    return i < 0 ? DotType::EMPTY : m_pieces[static_cast<size_t>(i)].kind;
}

int CandyModel::PieceAt(int column, int row) const {
    if (column < 0 || row < 0 || column >= m_columns || row >= m_rows) return -1;
    return m_byCell[static_cast<size_t>(row) * m_columns + column];
}

CandyBoard CandyModel::Board() const {
    CandyBoard board(m_columns, m_rows);
    for (const Piece& p : m_pieces) board.Set(p.column, p.row, p.kind);
    return board;
}

void CandyModel::IndexByCell() {
    m_byCell.assign(static_cast<size_t>(m_columns) * m_rows, -1);
    for (size_t i = 0; i < m_pieces.size(); ++i) {
        int& at = m_byCell[static_cast<size_t>(m_pieces[i].row) * m_columns + m_pieces[i].column];
        if (at < 0) at = static_cast<int>(i);
    }
}

void CandyModel::Hit(Piece& piece, int& emptied, Outcome& outcome) {
    // A BREAKABLE goes on its third hit, life 3 to 2 to 1 to 0, and a PIGGY on its first. Once
    // EMPTY, the piece fails the kind test in Play, so later candies cannot count it again.
    if (--piece.life > 0) return;
    if (piece.kind == DotType::PIGGY) ++outcome.piggies;
    piece.kind = DotType::EMPTY;
    ++emptied;
}

CandyModel::Outcome CandyModel::Play(const std::vector<CandyCell>& chain, DotType goal) {
    Outcome outcome;
    if (chain.size() < 2) return outcome;
    std::vector<int> taken;
    for (const CandyCell& cell : chain) {
        const int i = PieceAt(cell.column, cell.row);
        if (i >= 0 && std::find(taken.begin(), taken.end(), i) == taken.end()) taken.push_back(i);
    }
    // Repeated cells were dropped above: A B C D A has 5 cells but 4 pieces, so it is closed.
    const bool closed = m_loops && chain.size() > taken.size();
    const DotType colour = taken.empty() ? DotType::EMPTY : m_pieces[static_cast<size_t>(taken[0])].kind;
    if (closed) {
        // In creation order, as the board collects them.
        taken.clear();
        for (size_t i = 0; i < m_pieces.size(); ++i) {
            if (m_pieces[i].kind == colour) taken.push_back(static_cast<int>(i));
        }
    }
    int emptied = 0;
    for (int index : taken) {
        Piece& c = m_pieces[static_cast<size_t>(index)];
        // Every crate and piggy beside this candy takes a hit, once per candy beside it.
        for (Piece& p : m_pieces) {
            if (p.kind != DotType::BREAKABLE && p.kind != DotType::PIGGY) continue;
            const int dc = std::abs(p.column - c.column), dr = std::abs(p.row - c.row);
            // Sides only: a diagonal neighbour gives 2.
            if (dc + dr != 1) continue;
            Hit(p, emptied, outcome);
        }
        // The goal test has to come before the kind is cleared.
        if (c.kind == goal) ++outcome.collected;
        c.kind = DotType::EMPTY;
        ++emptied;
    }
    Settle();
    Refill(emptied, goal);
    return outcome;
}

void CandyModel::Settle() {
    IndexByCell();
    bool moved = true;
    // Sweeps until a whole pass moves nothing. It ends because each successful Fall takes a piece
    // to a lower row.
    while (moved) {
        moved = false;
        for (size_t i = 0; i < m_pieces.size(); ++i) {
            const DotType kind = m_pieces[i].kind;
            if (kind == DotType::EMPTY || kind == DotType::BREAKABLE || kind == DotType::STONE) continue;
            const int d = static_cast<int>(i);
            // One turn may drop a piece straight down and then slide it from where it landed.
            // Right is tried only when left fails.
            const bool straight = Fall(d, 0);
            const bool left = Fall(d, -1);
            const bool right = !left && Fall(d, 1);
            moved = moved || straight || left || right;
        }
    }
}

bool CandyModel::Fall(int piece, int colDiff) {
    Piece& d = m_pieces[static_cast<size_t>(piece)];
    const int column = d.column + colDiff;
    if (column < 0 || column >= m_columns) return false;
    // The lowest empty cell above the highest piece that stands below, in the target column.
    int best = -1;
    // Scans down from the row below the piece. From row 4, with a piece at row 1 and rows 2 and 3
    // empty, it picks row 2. A piece on row 0 has nothing to scan and stays.
    for (int r = std::min(d.row, m_rows) - 1; r >= 0; --r) {
        const int p = m_byCell[static_cast<size_t>(r) * m_columns + column];
        if (p < 0 || p == piece) continue;
        if (m_pieces[static_cast<size_t>(p)].kind != DotType::EMPTY) break;
        best = p;
    }
    if (best < 0) return false;
    Piece& e = m_pieces[static_cast<size_t>(best)];
    std::swap(d.column, e.column);
    std::swap(d.row, e.row);
    // Both index entries change with the swap, since the next Fall in the same sweep reads them.
    m_byCell[static_cast<size_t>(d.row) * m_columns + d.column] = piece;
    m_byCell[static_cast<size_t>(e.row) * m_columns + e.column] = best;
    return true;
}

void CandyModel::Refill(int emptied, DotType goal) {
    std::vector<DotType> list;
    m_deck.Plan(list, emptied, 3, goal);
    std::vector<char> spawned(m_pieces.size(), 0);
    bool any = true;
    while (any) {
        any = false;
        // An empty cell refills once no piece stands on a higher row.
        int top = -1;
        for (const Piece& p : m_pieces) {
            if (p.kind != DotType::EMPTY) top = std::max(top, p.row);
        }
        for (size_t i = 0; i < m_pieces.size(); ++i) {
            Piece& e = m_pieces[i];
            // With the highest piece on row 5, an empty cell on row 5 refills and one on row 3
            // waits. Settling lifts the empties as new pieces drop, so a later pass can reach
            // them.
            if (e.kind != DotType::EMPTY || spawned[i] || top > e.row) continue;
            // Each piece is dealt at most once, even when the draw is EMPTY, which bounds the
            // outer loop.
            spawned[i] = 1;
            e.kind = m_deck.Draw(list);
            e.life = LifeOf(e.kind);
            if (e.kind != DotType::EMPTY) top = std::max(top, e.row);
            any = true;
        }
        Settle();
    }
}

}  // namespace Autoplay
