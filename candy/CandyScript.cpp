// Automation hooks for the candy board: "drag_cells c1 r1 c2 r2 ..." drags through the pieces at
// those cells, and the dump's "board" field lists the board, the goal and the coins while the candy
// puzzle is in view.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "candy/DotsGrid.h"
#include "candy/MatchGameManager.h"
#include "candy/UnlockableItem.h"
#include "platform/app/ScriptCommands.h"
#include "platform/app/ScriptContext.h"
#include "platform/app/ScriptDump.h"
#include "platform/core/FindObjects.h"

namespace Dazzlet {

namespace {

// The candy board the player can drag on now, if any: laid out, and its puzzle in the camera's view
// (a board stays laid out after its puzzle, while the camera has moved on).
DotsGrid* ActiveBoard() {
    // The board belongs to the puzzle; without its manager there is no world to search either.
    MatchGameManager* manager = MatchGameManager::Instance.Get();
    if (!manager || !ScriptContext::InView(manager->transform()->position())) return nullptr;
    for (DotsGrid* grid : FindObjectsOfType<DotsGrid>()) {
        if (grid->gameObject()->activeInHierarchy() && !grid->dots.empty()) return grid;
    }
    return nullptr;
}

bool ParseCells(const std::vector<std::string>& args, std::vector<GridCoordinates>& cells, float& seconds,
                std::string& error) {
    std::vector<std::pair<int, int>> pairs;
    if (!ScriptCommands::ParseCells(args, pairs, seconds, error)) return false;
    cells.clear();
    for (auto [column, row] : pairs)
        cells.emplace_back(static_cast<uint8_t>(column), static_cast<uint8_t>(row));
    return true;
}

const bool kDragCells = [] {
    // Another board may offer the same command; it keeps it while the candy board is not in play.
    const ScriptCommands::Entry* earlier = ScriptCommands::Find("drag_cells");
    ScriptCommands::Entry previous = earlier ? *earlier : ScriptCommands::Entry{};
    return ScriptCommands::Register(
        "drag_cells",
        [previous](ScriptContext& context, const std::vector<std::string>& args, std::string& error) {
            DotsGrid* grid = ActiveBoard();
            if (!grid) {
                if (previous.run) return previous.run(context, args, error);
                error = "no candy board is in play";
                return false;
            }
            std::vector<GridCoordinates> cells;
            float seconds = 0;
            if (!ParseCells(args, cells, seconds, error)) return false;
            std::vector<vec2> points;
            for (GridCoordinates cell : cells) {
                Dot* dot = grid->GetDotAtCoordinate(cell);
                if (!dot) {
                    error = "the candy board has no cell " + std::to_string(cell.column) + " " +
                            std::to_string(cell.row);
                    return false;
                }
                vec2 pixel;
                if (!ScriptContext::WorldToScreen(dot->transform()->position(), pixel)) {
                    error = "no camera shows the candy board";
                    return false;
                }
                points.push_back(pixel);
            }
            if (seconds < 0) seconds = std::max(0.3f, 0.1f * static_cast<float>(points.size()));
            context.Drag(points, seconds);
            return true;
        },
        [previous](const std::vector<std::string>& args, std::string& error) {
            std::vector<GridCoordinates> cells;
            float seconds = 0;
            if (ParseCells(args, cells, seconds, error)) return true;
            // The other board may read its cells differently.
            return previous.check ? previous.check(args, error) : false;
        });
}();

nlohmann::ordered_json BoardDump() {
    DotsGrid* grid = ActiveBoard();
    if (!grid) return nullptr;
    nlohmann::ordered_json board;
    board["puzzle"] = "candy";
    board["columns"] = grid->columns;
    board["rows"] = grid->rows;
    // Top row first, as the board is seen.
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (int r = grid->rows - 1; r >= 0; --r) {
        nlohmann::ordered_json row = nlohmann::ordered_json::array();
        for (int c = 0; c < grid->columns; ++c) {
            Dot* dot =
                grid->GetDotAtCoordinate(GridCoordinates(static_cast<uint8_t>(c), static_cast<uint8_t>(r)));
            row.push_back(dot ? ToString(dot->dotType()) : "");
        }
        rows.push_back(row);
    }
    board["cells"] = rows;
    if (MatchGameManager* manager = MatchGameManager::Instance.Get()) {
        if (UnlockableItem* goal = manager->Unlockable.Get()) {
            board["goal"] = {{"kind", ToString(goal->RequiredCandyType)},
                             {"current", goal->currentAmount},
                             {"required", goal->RequiredAmount}};
        }
        board["coins"] = manager->TotalCoinAmount();
        board["inputSeized"] = manager->InputSeized();
    }
    return board;
}

// The merge board answers to the same field name; whichever is in play fills it.
const bool kBoardField = [] {
    ScriptDump::Field previous = ScriptDump::Find("board");
    return ScriptDump::AddField("board", [previous]() -> nlohmann::ordered_json {
        if (ActiveBoard()) return BoardDump();
        return previous ? previous() : nullptr;
    });
}();

}  // namespace

}  // namespace Dazzlet
