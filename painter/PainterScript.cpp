// Automation hooks for the level painter: "paint_cells c1 r1 c2 r2 ..." taps or drags over those
// cells of its board, "paint_name NAME" types the layout's name, and the dump's "painter" field
// lists the board, the kind being painted, the name and the last message. Its buttons take `tap`.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "painter/LevelPainter.h"
#include "platform/app/ScriptCommands.h"
#include "platform/app/ScriptContext.h"
#include "platform/app/ScriptDump.h"

namespace {

const bool kPaintCells = ScriptCommands::Register(
    "paint_cells",
    [](ScriptContext& context, const std::vector<std::string>& args, std::string& error) {
        std::vector<std::pair<int, int>> cells;
        float seconds = 0;
        if (!ScriptCommands::ParseCells(args, cells, seconds, error)) return false;
        LevelPainter* tool = LevelPainter::Instance.Get();
        if (!tool || !tool->painter()) {
            error = "no level painter is open";
            return false;
        }
        std::vector<vec2> points;
        for (auto [x, y] : cells) {
            vec2 pixel;
            if (!tool->CellPixel(x, y, pixel)) {
                error = "the painter's board has no cell " + std::to_string(x) + " " + std::to_string(y) +
                        " (it is " + std::to_string(tool->painter()->ROW) + " x " +
                        std::to_string(tool->painter()->COL) + ")";
                return false;
            }
            points.push_back(pixel);
        }
        if (points.size() == 1) {
            context.Tap(points[0]);
        } else {
            if (seconds < 0) seconds = std::max(0.3f, 0.1f * static_cast<float>(points.size()));
            context.Drag(points, seconds);
        }
        return true;
    },
    [](const std::vector<std::string>& args, std::string& error) {
        std::vector<std::pair<int, int>> cells;
        float seconds = 0;
        return ScriptCommands::ParseCells(args, cells, seconds, error);
    });

// The name is the rest of the line, as typed.
std::string Joined(const std::vector<std::string>& args) {
    std::string out;
    for (const auto& a : args) out += (out.empty() ? "" : " ") + a;
    return out;
}

const bool kPaintName = ScriptCommands::Register(
    "paint_name",
    [](ScriptContext& context, const std::vector<std::string>& args, std::string& error) {
        if (!LevelPainter::Instance) {
            error = "no level painter is open";
            return false;
        }
        // In turn with the gestures before it.
        const std::string name = Joined(args);
        context.Queue([name](double) {
            if (LevelPainter* tool = LevelPainter::Instance.Get()) tool->SetName(name);
            return true;
        });
        return true;
    },
    [](const std::vector<std::string>& args, std::string& error) {
        if (!args.empty()) return true;
        error = "expected a layout NAME";
        return false;
    });

nlohmann::ordered_json PainterDump() {
    LevelPainter* tool = LevelPainter::Instance.Get();
    GridPainter* p = tool ? tool->painter() : nullptr;
    if (!p) return nullptr;
    nlohmann::ordered_json out;
    out["puzzle"] = p->PuzzleName();
    out["columns"] = p->ROW;
    out["rows"] = p->COL;
    out["kind"] = p->KindName(p->PaintKind());
    // Top row first, as the board is seen.
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (int y = p->COL - 1; y >= 0; --y) {
        nlohmann::ordered_json row = nlohmann::ordered_json::array();
        for (int x = 0; x < p->ROW; ++x) row.push_back(p->KindName(p->KindAt(x, y)));
        rows.push_back(row);
    }
    out["cells"] = rows;
    out["name"] = p->levelName;
    out["layouts"] = p->LayoutNames();
    out["message"] = tool->message();
    return out;
}

const bool kPainterField = ScriptDump::AddField("painter", PainterDump);

}  // namespace
