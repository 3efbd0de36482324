// Automation hooks for the merge board: "drag_merge c1 r1 c2 r2" drags the piece of one cell onto
// another, "tap_box" taps the box, and the dump's "board" field lists the board, the goal, the box
// and the input gate while the merge puzzle is in view.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "merge/MergeGameManager.h"
#include "merge/MergeGoalProgress.h"
#include "merge/MergeGrid.h"
#include "merge/MergeTouchIO.h"
#include "platform/app/ScriptCommands.h"
#include "platform/app/ScriptContext.h"
#include "platform/app/ScriptDump.h"
#include "platform/core/FindObjects.h"
#include "platform/tween/Tweens.h"

namespace MergeGame {

namespace {

// The merge board the player looks at now, if any: laid out, and its puzzle in the camera's view.
MergeGrid* BoardInPlay() {
    // A missing or inactive manager means that no puzzle is shown, so the search over all grids is
    // not even started.
    MergeGameManager* manager = MergeGameManager::Instance.Get();
    if (!manager || !manager->gameObject()->activeInHierarchy()) return nullptr;
    if (!ScriptContext::InView(manager->transform()->position())) return nullptr;
    for (MergeGrid* grid : FindObjectsOfType<MergeGrid>()) {
        if (grid->gameObject()->activeInHierarchy() && !grid->AllMergeItems.empty()) return grid;
    }
    return nullptr;
}

// The numbers arrive as floats, so wholeness is tested against the truncated value: 2.5 truncates
// to 2 and is refused. The range tests stand first because a float too large for int must not be
// converted, and 255 is the most a uint8_t coordinate holds.
bool ParseCell(const std::string& columnText, const std::string& rowText, GridCoordinates& cell,
               std::string& error) {
    float column = 0, row = 0;
    if (!ScriptCommands::ParseNumber(columnText, column) || !ScriptCommands::ParseNumber(rowText, row) ||
        column < 0 || row < 0 || column > 255 || row > 255 || column != static_cast<int>(column) ||
        row != static_cast<int>(row)) {
        error = "'" + columnText + " " + rowText + "' is not a cell (two whole numbers from 0 to 255)";
        return false;
    }
    cell = GridCoordinates(static_cast<uint8_t>(column), static_cast<uint8_t>(row));
    return true;
}

// Both callbacks of drag_merge parse through here, so the argument check and the real run accept
// the same text. "1 0 2 0 over 0.5" gives 0.5 seconds; without "over" the drag takes 0.3.
bool ParseDrag(const std::vector<std::string>& args, GridCoordinates& from, GridCoordinates& to,
               float& seconds, std::string& error) {
    seconds = 0.3f;
    size_t n = args.size();
    if (n == 6 && args[4] == "over") {
        if (!ScriptCommands::ParseNumber(args[5], seconds) || seconds < 0) {
            error = "'" + args[5] + "' after 'over' is not a number of seconds of 0 or more";
            return false;
        }
        // The two trailing words are used up, so the count test sees only the cell numbers. Six
        // arguments without "over" in fifth place keep n at 6 and fail there.
        n = 4;
    }
    if (n != 4) {
        error = "expected C1 R1 C2 R2, optionally followed by 'over SECONDS'";
        return false;
    }
    return ParseCell(args[0], args[1], from, error) && ParseCell(args[2], args[3], to, error);
}

// Where a finger aims for the cell: its centre on the board, wherever its piece is flying.
bool CellPixel(const MergeGrid& grid, GridCoordinates cell, vec2& pixel, std::string& error) {
    // Parsing only limits a cell to 0 to 255; the real board size is known first here, when a grid
    // is in play.
    if (cell.column >= grid.columns || cell.row >= grid.rows) {
        error = "the merge board has no cell " + std::to_string(cell.column) + " " +
                std::to_string(cell.row) + " (it is " + std::to_string(grid.columns) + " x " +
                std::to_string(grid.rows) + ")";
        return false;
    }
    // The cell's position is local to the grid, so the grid's transform has to bring it into the
    // world before the camera can project it.
    vec3 world = grid.transform()->TransformPoint(vec3(grid.GetPositionForCoordinates(cell), 0));
    if (!ScriptContext::WorldToScreen(world, pixel)) {
        error = "no camera shows the merge board";
        return false;
    }
    return true;
}

// Initialising this constant is what registers the command. The first callback performs the drag,
// the second checks the arguments alone and needs no board.
const bool kDragMerge = ScriptCommands::Register(
    "drag_merge",
    [](ScriptContext& context, const std::vector<std::string>& args, std::string& error) {
        GridCoordinates from, to;
        float seconds = 0;
        if (!ParseDrag(args, from, to, seconds, error)) return false;
        MergeGrid* grid = BoardInPlay();
        if (!grid) {
            error = "no merge board is in play";
            return false;
        }
        vec2 start, end;
        // Both ends are resolved before any input is sent, so a bad target cell does not leave a
        // half-made drag.
        if (!CellPixel(*grid, from, start, error) || !CellPixel(*grid, to, end, error)) return false;
        context.Drag({start, end}, seconds);
        return true;
    },
    [](const std::vector<std::string>& args, std::string& error) {
        GridCoordinates from, to;
        float seconds = 0;
        return ParseDrag(args, from, to, seconds, error);
    });

// Set up like drag_merge: one callback that taps, one that only checks the arguments. The box is
// the grid's startPosition, and the pixel comes from TapPoint, whose reason for a refusal is
// passed on in the error.
const bool kTapBox = ScriptCommands::Register(
    "tap_box",
    [](ScriptContext& context, const std::vector<std::string>& args, std::string& error) {
        if (!args.empty()) {
            error = "expected no arguments";
            return false;
        }
        MergeGrid* grid = BoardInPlay();
        if (!grid || !grid->startPosition) {
            error = "no merge board with a box is in play";
            return false;
        }
        vec2 pixel;
        std::string why;
        if (!ScriptContext::TapPoint(grid->startPosition.Get(), pixel, why)) {
            error = "the box '" + grid->startPosition->Path() + "' " + why;
            return false;
        }
        context.Tap(pixel);
        return true;
    },
    [](const std::vector<std::string>& args, std::string& error) {
        if (args.empty()) return true;
        error = "expected no arguments";
        return false;
    });

// Position of a kind in the tier list, -1 when absent.
int TierOf(const MergeGameManager& manager, ::MergeType type) {
    // The tier is the index in the manager's sequence, so the third kind has tier 2. If a kind
    // were listed twice, the first place would count.
    const auto& tiers = manager.AllTypesInSequence;
    for (size_t i = 0; i < tiers.size(); ++i) {
        if (tiers[i] == type) return static_cast<int>(i);
    }
    return -1;
}

// Size and cells are written in every case; the goal, level, box and input fields need the manager
// and are left out without one.
nlohmann::ordered_json BoardDump(MergeGrid& grid) {
    nlohmann::ordered_json board;
    board["puzzle"] = "merge";
    board["columns"] = grid.columns;
    board["rows"] = grid.rows;
    // Top row first, as the board is seen.
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    int empty = 0;
    // r is a signed int because the loop ends when it drops to -1, a value an unsigned row number
    // could not reach.
    for (int r = grid.rows - 1; r >= 0; --r) {
        nlohmann::ordered_json row = nlohmann::ordered_json::array();
        for (int c = 0; c < grid.columns; ++c) {
            MergeItem* item =
                grid.GetDotAtCoordinate(GridCoordinates(static_cast<uint8_t>(c), static_cast<uint8_t>(r)));
            // A cell with no item gives an empty string and is not counted, while an item of kind
            // EMPTY is written by its name and adds to emptyCells.
            row.push_back(item ? ToString(item->MergeType()) : "");
            if (item && item->MergeType() == ::MergeType::EMPTY) ++empty;
        }
        rows.push_back(row);
    }
    board["cells"] = rows;
    MergeGameManager* manager = MergeGameManager::Instance.Get();
    if (manager) {
        ::MergeType goal = manager->CurrentRequiredItem.type;
        const MergeGoalProgress* progress = FindObjectOfType<MergeGoalProgress>();
        // Stays -1 when the board has no real item, or none that the tier list knows; bestKind is
        // then empty and the list is not indexed.
        int bestTier = -1;
        for (const auto& item : grid.AllMergeItems) {
            if (item && item->IsRealItem())
                bestTier = std::max(bestTier, TierOf(*manager, item->MergeType()));
        }
        // The goal counts as reached from the moment OnTargetComplete is pending, not only once
        // the game is won. Progress is rounded to two decimals, so 0.666 is written as 0.67, and
        // is 0 when there is no progress object.
        board["goal"] = {
            {"kind", ToString(goal)},
            {"tier", TierOf(*manager, goal)},
            {"bestKind", bestTier >= 0 ? ToString(manager->AllTypesInSequence[bestTier]) : ""},
            {"bestTier", bestTier},
            {"reached", manager->IsInvoking("OnTargetComplete") || manager->IsWon()},
            {"progress", progress ? std::round(static_cast<double>(progress->Progress()) * 100) / 100 : 0.0}};
        // What the next tap drops, read without the clamp GetMinimumType stores.
        const auto& tiers = manager->AllTypesInSequence;
        // With 5 tiers, a CurrentLevel of 9 reads index 4 and one of -1 reads index 0. The inner
        // max keeps the upper bound at 0 for an empty list, since clamp needs its low bound not to
        // exceed the high one; the box entry then names GLOVES without touching the list.
        int next = std::clamp(manager->CurrentLevel, 0, std::max(0, static_cast<int>(tiers.size()) - 1));
        board["level"] = manager->CurrentLevel;
        board["box"] = {
            {"spawns", tiers.empty() ? ToString(::MergeType::GLOVES) : ToString(tiers[next])},
            {"emptyCells", empty},
            {"moving", grid.startPosition && Tweens::IsTweening(grid.startPosition->transform())}};
        // hasSelection belongs to the class and not to a piece, so one flag answers for the whole
        // board.
        board["dragging"] = MergeTouchIO::hasSelection;
        board["inputSeized"] = manager->seizeInput;
    }
    return board;
}

// The candy board answers to the same field name; whichever is in play fills it.
const bool kBoardField = [] {
    // Fetched before this field is added and captured by value, so the earlier provider stays
    // reachable. If none was registered, the field reads null while no merge board is in play.
    ScriptDump::Field previous = ScriptDump::Find("board");
    return ScriptDump::AddField("board", [previous]() -> nlohmann::ordered_json {
        if (MergeGrid* grid = BoardInPlay()) return BoardDump(*grid);
        return previous ? previous() : nullptr;
    });
}();

}  // namespace

}  // namespace MergeGame
