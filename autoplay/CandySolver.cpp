/*
 * Finds the best chain by walking depth first from each candy through neighbours of the same kind,
 * diagonals included. PickCandyChain starts a fresh Search per cell, Walk extends and undoes one
 * shared path, and Score rates it at each step. The start cell must already be in the path and
 * marked used before Walk runs. Higher scores replace the best strictly, so the first chain found
 * wins a tie.
 */
#include "autoplay/CandySolver.h"

#include <algorithm>
#include <cstdlib>

namespace Autoplay {

namespace {
constexpr size_t kLoop = 4;  // candies a chain needs before it can close

bool Touch(const CandyCell& a, const CandyCell& b) {
    return std::abs(a.column - b.column) <= 1 && std::abs(a.row - b.row) <= 1 &&
           (a.column != b.column || a.row != b.row);
}

// Depends on the numeric values of DotType: renumbering the enum changes which kinds can start a
// chain.
bool IsCandy(DotType kind) {
    const int k = static_cast<int>(kind);
    return k >= 1 && k <= 6;
}

struct Search {
    const CandyBoard& board;
    DotType goal;
    std::vector<CandyCell> path;
    std::vector<char> used;
    std::vector<CandyCell> best;
    int bestScore = 0;
    bool loops = false;
    int budget = 20000;  // paths tried per start; boards are small

    // Obstacles touching the chain by a side: a piggy pays, a breakable weakens. A closed chain
    // takes every candy of its colour.
    int Score(bool closed) const {
        // A lone cell scores 0 and so never beats the starting best of 0.
        if (path.size() < 2) return 0;
        const DotType kind = board.At(path[0].column, path[0].row);
        std::vector<CandyCell> taken;
        if (closed) {
            for (int r = 0; r < board.rows(); ++r) {
                for (int c = 0; c < board.columns(); ++c) {
                    if (board.At(c, r) == kind) taken.push_back({c, r});
                }
            }
        }
        const std::vector<CandyCell>& cells = closed ? taken : path;
        const int n = static_cast<int>(cells.size());
        // Three goal candies give 30. Five others beside one piggy give 5 + 40 = 45 and win.
        int score = kind == goal ? 10 * n : n;
        std::vector<char> hit(static_cast<size_t>(board.columns()) * static_cast<size_t>(board.rows()), 0);
        for (const CandyCell& c : cells) {
            const int sides[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (const auto& s : sides) {
                const int x = c.column + s[0], y = c.row + s[1];
                const DotType k = board.At(x, y);
                // A piggy pays once however many candies touch it, while a breakable pays for
                // each: two candies beside it add 12. Cells off the board read as EMPTY, so they
                // never reach the index into hit.
                if (k == DotType::PIGGY && !hit[y * board.columns() + x]) {
                    hit[y * board.columns() + x] = 1;
                    score += 40;
                } else if (k == DotType::BREAKABLE) {
                    score += 6;
                }
            }
        }
        return score;
    }

    void Walk(const CandyCell& at, DotType kind) {
        // Each call spends one unit, dead ends included. When the budget runs out the search
        // unwinds and keeps the best chain so far.
        if (--budget < 0) return;
        const int s = Score(false);
        if (s > bestScore) {
            bestScore = s;
            best = path;
        }
        if (loops && path.size() >= kLoop && Touch(at, path.front())) {
            const int closed = Score(true);
            if (closed > bestScore) {
                bestScore = closed;
                best = path;
                // The first cell is repeated to mark the chain closed: a path of 4 is returned as
                // 5 cells.
                best.push_back(path.front());
            }
        }
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (!dx && !dy) continue;
                const CandyCell next{at.column + dx, at.row + dy};
                // Off the board At gives EMPTY, which no candy kind matches, so the index below
                // stays in range.
                if (board.At(next.column, next.row) != kind) continue;
                const int i = next.row * board.columns() + next.column;
                if (used[i]) continue;
                // Marking and pushing are undone after the recursion, so that sibling branches can
                // use this cell again.
                used[i] = 1;
                path.push_back(next);
                Walk(next, kind);
                path.pop_back();
                used[i] = 0;
            }
        }
    }
};
}  // namespace

DotType CandyBoard::At(int column, int row) const {
    if (column < 0 || row < 0 || column >= m_columns || row >= m_rows) return DotType::EMPTY;
    return m_kinds[row * m_columns + column];
}

std::vector<CandyCell> PickCandyChain(const CandyBoard& board, DotType goal, bool loops) {
    std::vector<CandyCell> best;
    int bestScore = 0;
    for (int r = 0; r < board.rows(); ++r) {
        for (int c = 0; c < board.columns(); ++c) {
            const DotType kind = board.At(c, r);
            if (!IsCandy(kind)) continue;
            // The budget is left to its default, so each start gets the full 20000.
            Search search{
                board,
                goal,
                {{c, r}},
                std::vector<char>(static_cast<size_t>(board.columns()) * static_cast<size_t>(board.rows()), 0),
                {},
                0,
                loops};
            search.used[r * board.columns() + c] = 1;
            search.Walk({c, r}, kind);
            if (search.bestScore > bestScore) {
                bestScore = search.bestScore;
                best = search.best;
            }
        }
    }
    return best;
}

}  // namespace Autoplay
