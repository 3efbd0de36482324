/*
 * Writes a candy board as JSON and reads it back, accepting only values that fit together. Reading
 * has two stages: the global FromJson fills the record, then Problem checks it and returns the
 * first mismatch as text. An empty answer keeps the board; otherwise the reason is logged and the
 * record reset.
 */
#include "candy/CandyBoardData.h"

#include "candy/M3LevelData.h"
#include "platform/core/Log.h"
#include "platform/store/Record.h"

namespace Dazzlet {

MAKEOVER_JSON_RECORD(CandyBoardData, day, columns, rows, cells, lives, piggies, coins, goalItem, goalCount)

std::string CandyBoardData::ToJson() const {
    // The leading :: is needed: a plain ToJson would find this member, which takes no argument.
    return ::ToJson(*this);
}

namespace {
// The field that does not hold together and why; empty when the board is whole.
std::string Problem(const CandyBoardData& b) {
    constexpr int kMax = Match3Editor::M3LevelData::kMaxCells;
    if (b.day < 0) return "day: below 0";
    if (b.columns < 1 || b.columns > kMax) return "columns: not 1 to " + std::to_string(kMax);
    if (b.rows < 1 || b.rows > kMax) return "rows: not 1 to " + std::to_string(kMax);
    // Both sides are at least 1 by now, so the casts cannot wrap; 2 columns by 3 rows needs 6
    // entries in each list.
    const size_t n = static_cast<size_t>(b.columns) * static_cast<size_t>(b.rows);
    if (b.cells.size() != n)
        return "cells: " + std::to_string(b.cells.size()) + " for " + std::to_string(n) + " cells";
    if (b.lives.size() != n)
        return "lives: " + std::to_string(b.lives.size()) + " for " + std::to_string(n) + " cells";
    for (DotType kind : b.cells) {
        if (static_cast<int>(kind) > static_cast<int>(DotType::STONE))
            return "cells: unknown kind " + std::to_string(static_cast<int>(kind));
    }
    for (int life : b.lives) {
        if (life < 0 || life > 3) return "lives: " + std::to_string(life) + " is not 0 to 3";
    }
    if (b.piggies < 0) return "piggies: below 0";
    if (b.coins < 0) return "coins: below 0";
    if (b.goalCount < 0) return "goalCount: below 0";
    return {};
}
}  // namespace

bool CandyBoardData::FromJson(std::string_view text, CandyBoardData& out, std::string_view what) {
    if (!::FromJson(text, out, what)) return false;
    if (std::string why = Problem(out); !why.empty()) {
        Log::ErrorF("Failed to read record '{}': {}.", what, why);
        // The parse has already filled the record, so it is cleared before the failure is
        // returned.
        out = CandyBoardData{};
        return false;
    }
    return true;
}

}  // namespace Dazzlet
