/*
 * Holds the puzzle-specific half of a painter: a two-dimensional array of cells, the kind being
 * painted, and the conversion to and from a layout asset. Fresh builds the array from ROW, COL,
 * SIZE and CellPosition, and Init, Resize and LoadLevel start from it before setting anything
 * else. OpenLayout takes the size from the asset first and then lets LoadLevel fill the cells.
 * Kinds pass to and from the base class as plain ints, with names and count looked up in the type
 * registry.
 */
#pragma once
// The cells of a level painter over one puzzle's kind (an enumeration whose value 0 is EMPTY), its
// layout cell (position, size, color, myType, IsEndPos; Init and ApplyColor) and its layout asset
// (types, ROW, COL, SetData).
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "painter/GridPainter.h"
#include "platform/core/TypeInfo.h"

std::string PainterNumber(float value);

template <class Kind, class CellT, class Layout>
class GridPainterOf : public GridPainter {
public:
    using Cell = CellT;

    // Init leaves this alone, so a new board keeps the kind that was being painted.
    Kind cellType = Kind::EMPTY;
    // Empty until Fresh has run; KindAt then answers -1 for every position.
    std::vector<std::vector<Cell>> allCells;  // [x][y]
    std::shared_ptr<Layout> LevelToLoad;

    // ROW and COL are not reset: they give the size of the new board, so set them before the call.
    void Init() override {
        Fresh();
        levelName.clear();
        Seed = 0;
        ClosedChains = false;
        Target = 0;
        LevelToLoad.reset();
        LockInspector = false;
    }

    // Only the kind and the colour change; the cell keeps its position, size and IsEndPos.
    // Positions off the board are ignored.
    void Paint(int x, int y) override {
        if (!Inside(x, y)) return;
        Cell& cell = allCells[static_cast<size_t>(x)][static_cast<size_t>(y)];
        cell.myType = cellType;
        cell.ApplyColor();
    }

    // Kinds stay at their x and y counted from cell (0, 0). Going from 3 x 3 to 4 x 2 drops the
    // cells with y = 2 and adds an EMPTY column at x = 3.
    void Resize(int row, int col) override {
        // The old cells must be moved out first, because Fresh overwrites allCells.
        std::vector<std::vector<Cell>> old = std::move(allCells);
        ROW = std::max(row, 0);
        COL = std::max(col, 0);
        Fresh();
        for (size_t x = 0; x < old.size() && x < allCells.size(); ++x) {
            for (size_t y = 0; y < old[x].size() && y < allCells[x].size(); ++y) {
                Cell& cell = allCells[x][y];
                // Position and size come from the new cell, since Fresh has just placed it for the
                // new ROW and COL.
                cell.Init(cell.position, cell.size, old[x][y].myType);
            }
        }
    }

    // The cells y-major (index y * ROW + x), the order of Layout::types.
    std::vector<Cell> GenerateTypes() const {
        std::vector<Cell> out;
        for (int y = 0; y < COL; ++y) {
            for (int x = 0; x < ROW; ++x) {
                // ROW and COL can be changed without rebuilding the array, so the array's own
                // bounds decide.
                if (Inside(x, y)) out.push_back(allCells[static_cast<size_t>(x)][static_cast<size_t>(y)]);
            }
        }
        return out;
    }

    // Fills a new array from the layout in that order, with the painter's own ROW and COL; cells the
    // list does not reach stay EMPTY.
    void LoadLevel(const Layout& level) {
        Fresh();
        for (int y = 0; y < COL; ++y) {
            for (int x = 0; x < ROW; ++x) {
                // With ROW = 3, cell x = 1, y = 2 reads entry 2 * 3 + 1 = 7.
                const size_t i = static_cast<size_t>(y) * static_cast<size_t>(ROW) + static_cast<size_t>(x);
                if (i >= level.types.size()) continue;
                Cell& cell = allCells[static_cast<size_t>(x)][static_cast<size_t>(y)];
                cell.Init(cell.position, cell.size, level.types[i].myType);
                cell.IsEndPos = level.types[i].IsEndPos;
            }
        }
    }
    // Without a level nothing happens.
    void LoadLevel(const std::shared_ptr<Layout>& level) {
        if (level) LoadLevel(*level);
    }

    // A Kind missing from the registry counts as 0 kinds, and SetPaintKind then refuses every
    // value.
    int KindCount() const override {
        const EnumInfo* info = TypeRegistry::FindEnum(typeid(Kind));
        return info ? static_cast<int>(info->values.size()) : 0;
    }
    std::string KindName(int kind) const override {
        const EnumInfo* info = TypeRegistry::FindEnum(typeid(Kind));
        const std::string* name = info ? info->NameOf(kind) : nullptr;
        return name ? *name : std::to_string(kind);
    }
    int PaintKind() const override { return static_cast<int>(cellType); }
    // The range test relies on the kinds being numbered from 0 without gaps.
    void SetPaintKind(int kind) override {
        if (kind >= 0 && kind < KindCount()) cellType = static_cast<Kind>(kind);
    }
    int KindAt(int x, int y) const override {
        return Inside(x, y)
                   ? static_cast<int>(allCells[static_cast<size_t>(x)][static_cast<size_t>(y)].myType)
                   : -1;
    }
    // A throwaway cell is initialised with the kind, so the colour comes from the same Init that
    // the board's cells use.
    Color KindColor(int kind) const override {
        Cell cell;
        cell.Init(vec3(0), 0, static_cast<Kind>(kind));
        return cell.color;
    }

protected:
    std::type_index LayoutType() const override { return typeid(Layout); }

    // An asset of another type leaves the painter untouched. ROW and COL must be set before
    // LoadLevel, which sizes the board by them.
    void OpenLayout(const std::shared_ptr<Asset>& asset) override {
        auto layout = std::dynamic_pointer_cast<Layout>(asset);
        if (!layout) return;
        ROW = std::max(layout->ROW, 0);
        COL = std::max(layout->COL, 0);
        LoadLevel(*layout);
        // Kept through a save, so a repainted board still deals the refills it was rated with.
        if constexpr (requires { layout->Seed; }) Seed = layout->Seed;
        // The test is made at compile time: for a Layout without the member the line vanishes and
        // the painter keeps its value.
        if constexpr (requires { layout->ClosedChains; }) ClosedChains = layout->ClosedChains;
        if constexpr (requires { layout->Target; }) Target = layout->Target;
        LevelToLoad = layout;
    }

    // Does no bounds check, so the caller must pass a position inside allCells.
    std::string CellJson(int x, int y) const override {
        const Cell& c = allCells[static_cast<size_t>(x)][static_cast<size_t>(y)];
        return "{\"position\": [" + PainterNumber(c.position.x) + ", " + PainterNumber(c.position.y) + ", " +
               PainterNumber(c.position.z) + "], \"size\": " + PainterNumber(c.size) + ", \"color\": [" +
               PainterNumber(c.color.r) + ", " + PainterNumber(c.color.g) + ", " + PainterNumber(c.color.b) +
               ", " + PainterNumber(c.color.a) + "], \"myType\": \"" + KindName(static_cast<int>(c.myType)) +
               "\", \"IsEndPos\": " + (c.IsEndPos ? "true" : "false") + "}";
    }

private:
    // Negative values are ruled out before the casts, and x is checked before it is used to index
    // a column.
    bool Inside(int x, int y) const {
        return x >= 0 && y >= 0 && static_cast<size_t>(x) < allCells.size() &&
               static_cast<size_t>(y) < allCells[static_cast<size_t>(x)].size();
    }

    // ROW x COL EMPTY cells at the painter's places.
    void Fresh() {
        // A negative size cast to size_t would become enormous, hence the clamp to 0.
        allCells.assign(static_cast<size_t>(std::max(ROW, 0)),
                        std::vector<Cell>(static_cast<size_t>(std::max(COL, 0))));
        for (int x = 0; x < ROW; ++x) {
            for (int y = 0; y < COL; ++y)
                allCells[static_cast<size_t>(x)][static_cast<size_t>(y)].Init(CellPosition(x, y), SIZE,
                                                                              Kind::EMPTY);
        }
    }
};
