/*
 * Checks a candy layout before it is played and appends a finding for each broken rule. The
 * board's size and cell count are tested first and end the check on failure, since the later
 * passes index the cell list by them. The passes then look for unauthored cells, for rows of fixed
 * pieces that block refills, and for cells that no falling piece can reach.
 */
#include "tools/contentcheck/CandyRules.h"

#include <fmt/format.h>

namespace ContentCheck {

namespace {
bool Fixed(DotType kind) {
    return kind == DotType::BREAKABLE || kind == DotType::STONE;
}
}  // namespace

std::string CellName(int column, int row) {
    return fmt::format("column {}, row {} (from the bottom)", column + 1, row + 1);
}

void CheckCandyLayout(const Match3Editor::M3LevelData& layout, const std::string& file, Findings& out) {
    // ROW holds the number of columns and COL the number of rows; cells are stored row by row,
    // with row 0 at the bottom.
    const int columns = layout.ROW, rows = layout.COL;
    if (columns < 1 || rows < 1 || columns > Match3Editor::M3LevelData::kMaxCells ||
        rows > Match3Editor::M3LevelData::kMaxCells) {
        out.push_back({file, "",
                       fmt::format("a board has 1 to {} cells each way, this one {} x {}",
                                   Match3Editor::M3LevelData::kMaxCells, columns, rows)});
        return;
    }
    const size_t cells = static_cast<size_t>(columns) * rows;
    if (layout.types.size() != cells) {
        out.push_back({file, "",
                       fmt::format("it lists {} cells for {} x {}; every cell is authored",
                                   layout.types.size(), columns, rows)});
        return;
    }
    auto kind = [&](int c, int r) { return layout.types[static_cast<size_t>(r) * columns + c].myType; };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (kind(c, r) == DotType::EMPTY)
                out.push_back(
                    {file, CellName(c, r), "an empty cell draws a random piece, obstacles included"});
        }
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns;) {
            int run = 0;
            while (c + run < columns && Fixed(kind(c + run, r))) ++run;
            if (run == 0) {
                ++c;
                continue;
            }
            // Three fixed pieces cover all the cells above the middle one's lower neighbour; at a
            // side edge two are enough, as a corner has only two cells above it. A run in columns
            // 3 to 5 is reported once, at column 3.
            const bool edge = c == 0 || c + run == columns;
            if (run >= 3) {
                out.push_back(
                    {file, CellName(c, r), fmt::format("{} crates or stones side by side in a row", run)});
            } else if (run == 2 && edge && columns > 2) {
                out.push_back(
                    {file, CellName(c, r), "two crates or stones side by side against the board's edge"});
            }
            c += run;
        }
    }
    // What the rules protect: a cell is fed from the top row down through cells that can fall.
    std::vector<char> fed(cells, 0);
    // Goes from the top down because each row reads the result of the row above it.
    for (int r = rows - 1; r >= 0; --r) {
        for (int c = 0; c < columns; ++c) {
            if (r == rows - 1) {
                fed[static_cast<size_t>(r) * columns + c] = !Fixed(kind(c, r));
                continue;
            }
            bool any = false;
            for (int dc = -1; dc <= 1; ++dc) {
                const int x = c + dc;
                if (x < 0 || x >= columns) continue;
                // A fixed cell can itself be marked as fed, so its kind is tested as well: it
                // passes nothing on.
                any = any || (fed[static_cast<size_t>(r + 1) * columns + x] && !Fixed(kind(x, r + 1)));
            }
            fed[static_cast<size_t>(r) * columns + c] = any;
            if (!any && !Fixed(kind(c, r)))
                out.push_back({file, CellName(c, r), "nothing can fall into this cell once it is emptied"});
        }
    }
}

}  // namespace ContentCheck
