/*
 * Builds, fills and tears down the merge board. Either InitLevel clears the old pieces and tiles
 * and hands over to LayOut, which creates a piece and a tile per cell, reports the size to the
 * screen fit and sends each piece flying from the box to its cell. The pieces and tiles sit in two
 * lists filled in step, so one index serves both. Start ties the board to the manager's level
 * events and to the drag events, and OnDestroy unties it. Two handlers share the end of a drag,
 * and their order matters because the second empties the chain the first one reads.
 */
#include "merge/MergeGrid.h"

#include <string>

#include "merge/MergeGameManager.h"
#include "merge/MergeTouchIO.h"
#include "platform/content/Prefab.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/World.h"
#include "widgets/BoardFit.h"

using MergeGame::MergeGrid;

// Invoke is given InitTutorial, InitTapTut and ClearItems as strings spelled like these method
// names, so a rename has to change both places.
MAKEOVER_COMPONENT(MergeGrid, Component) {
    type.Field("mergeItemPrefab", &MergeGrid::mergeItemPrefab)
        .Field("cellPrefab", &MergeGrid::cellPrefab)
        .Field("startPosition", &MergeGrid::startPosition)
        .Field("columns", &MergeGrid::columns)
        .Field("rows", &MergeGrid::rows)
        .Field("itemSpacing", &MergeGrid::itemSpacing)
        .Field("itemPPU", &MergeGrid::itemPPU)
        .Field("MinimumType", &MergeGrid::MinimumType)
        .Method("ClearItems", &MergeGrid::ClearItems)
        .Method("InitTutorial", &MergeGrid::InitTutorial)
        .Method("InitTapTut", &MergeGrid::InitTapTut)
        .Method("FindEmptyCellAndFill", &MergeGrid::FindEmptyCellAndFill)
        .Method("RepositionDots", &MergeGrid::RepositionDots);
}

namespace MergeGame {

namespace {
constexpr int kMaxCells = 255;  // a coordinate is one byte

// WALLART is the upper bound: LayOut turns a value past it into EMPTY, so an unknown kind from a
// level or save gives an empty cell.
bool IsKind(::MergeType type) {
    return static_cast<int>(type) <= static_cast<int>(::MergeType::WALLART);
}
}  // namespace

vec2 MergeGrid::GetPositionForCoordinates(GridCoordinates position) const {
    // With the default sizes the pitch is 64 / 100 + 5 = 5.64, so on a board 6 wide column 0 lies
    // at -2.5 * 5.64 = -14.1 and column 5 at 14.1. Row 0 has the smallest y.
    float pitch = dotSize() + itemSpacing;
    return {pitch * position.column - (columns - 1) * 0.5f * pitch,
            pitch * position.row - (rows - 1) * 0.5f * pitch};
}

// Compares the coordinates stored in the pieces instead of computing an index, so it works
// whatever the list's order and gives null when no live piece holds the cell.
MergeItem* MergeGrid::GetDotAtCoordinate(GridCoordinates position) const {
    for (const auto& item : AllMergeItems) {
        if (item && item->coordinates == position) return item.Get();
    }
    return nullptr;
}

void MergeGrid::CreateMergeObjects() {
    // A board without rows needs no templates, so their absence is not reported for it.
    if (rows == 0) return;
    if (!mergeItemPrefab || !cellPrefab) {
        Log::ErrorF("Failed to build merge board '{}': the {} template is not set.", gameObject()->Path(),
                    mergeItemPrefab ? "tile" : "piece");
        return;
    }
    vec3 tileScale = cellPrefab->root() ? cellPrefab->root()->transform()->localScale() : vec3(1);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            GameObject* piece = Instantiate(mergeItemPrefab, transform());
            GameObject* tile = Instantiate(cellPrefab, transform());
            auto* item = piece ? piece->GetComponent<MergeItem>() : nullptr;
            auto* cell = tile ? tile->GetComponent<MergeCell>() : nullptr;
            // One bad template undoes the whole board, including the cells already built, so a
            // half-made board is never left behind. LayOut then finds no pieces to spawn.
            if (!item || !cell) {
                Log::ErrorF("Failed to build merge board '{}': the {} template has no {}.",
                            gameObject()->Path(), item ? "tile" : "piece", item ? "MergeCell" : "MergeItem");
                if (piece) Destroy(piece);
                if (tile) Destroy(tile);
                ClearItems();
                DisableAllChild();
                DestroyTiles();
                return;
            }
            // A tile keeps its template scale relative to the grid.
            tile->transform()->SetLocalScale(tileScale);
            GridCoordinates at(static_cast<uint8_t>(c), static_cast<uint8_t>(r));
            item->coordinates = at;
            cell->Coordinates = at;
            // Only the tile is placed here; the piece gets its position from Spawn, which starts
            // it at the box.
            tile->transform()->SetLocalPosition(vec3(GetPositionForCoordinates(at), 0));
            // Both lists grow together and only when piece and tile are both good. On a board 6
            // wide, row 2, column 3 gets index 2 * 6 + 3 = 15 in each, and LayOut relies on that
            // to match listed kinds, pieces and tiles.
            AllMergeItems.emplace_back(item);
            cells.emplace_back(cell);
        }
    }
}

vec2 MergeGrid::BoxPosition() const {
    if (!startPosition) return vec2(0);
    return vec2(transform()->InverseTransformPoint(startPosition->transform()->position()));
}

// The shared second half of both InitLevel calls. The caller must already have emptied the board
// and set columns and rows, because the build only appends to the lists. `kindAt` is asked only
// for indices below `listed`, so a short list is not read past its end.
template <class KindAt>
void MergeGrid::LayOut(size_t listed, const std::string& what, KindAt kindAt) {
    // Runs after OnSelectionEnd, which reads the chain this empties.
    MergeTouchIO::SelectionEnded.SubscribeIfAbsent(this, &MergeGrid::ClearSelectedDots);
    CreateMergeObjects();
    ReportSize();
    size_t count = AllMergeItems.size();
    // The lists carry no size check of their own: cells beyond the list stay empty, entries beyond
    // the board are left out.
    if (listed != count)
        Log::ErrorF("Failed to lay out merge board '{}': {} lists {} cells for a board of {} x {}.",
                    gameObject()->Path(), what, listed, columns, rows);
    const vec2 box = BoxPosition();
    for (size_t i = 0; i < count; ++i) {
        ::MergeType kind = i < listed ? kindAt(i) : ::MergeType::EMPTY;
        if (!IsKind(kind)) kind = ::MergeType::EMPTY;
        MergeItem* item = AllMergeItems[i].Get();
        item->Spawn(box, GetPositionForCoordinates(item->coordinates), 0, kind);
        // No background tile under a stone.
        if (kind == ::MergeType::STONE && cells[i]) cells[i]->gameObject()->SetActive(false);
    }
    // A new board shows the drag hint again: while NoMoreTut is set, a failed drag no longer
    // schedules it.
    NoMoreTut = false;
    if (auto* manager = MergeGameManager::Instance.Get()) manager->stopTutorial = false;
    Invoke("InitTutorial", 1.2f);
}

void MergeGrid::InitLevel(const MergeEditor::MergeLevelData& level) {
    // The pieces are cleared before they are destroyed, because clearing hands each one's visual
    // back to the pool while the piece still exists.
    ClearItems();
    DisableAllChild();
    DestroyTiles();
    connectionSystem = GetComponent<ConnectionSystem>();
    // Checked before the casts below, since 256 would wrap to 0 in a byte. The old board is gone
    // by now, so a refused level leaves an empty board of 0 x 0.
    if (level.ROW < 0 || level.COL < 0 || level.ROW > kMaxCells || level.COL > kMaxCells) {
        Log::ErrorF(
            "Failed to lay out merge board '{}': level '{}' is {} x {} cells; a board has 0 to {} each way.",
            gameObject()->Path(), level.id, level.ROW, level.COL, kMaxCells);
        columns = 0;
        rows = 0;
        return;
    }
    // ROW gives the number of columns and COL the number of rows: a level with ROW 5 and COL 7
    // becomes a board 5 wide and 7 tall.
    columns = static_cast<uint8_t>(level.ROW);
    rows = static_cast<uint8_t>(level.COL);
    LayOut(level.types.size(), "level '" + level.id + "'",
           [&level](size_t i) { return level.types[i].myType; });
}

// The saved grid supplies only the kinds; columns and rows stay as they were. They must therefore
// fit the save beforehand, otherwise LayOut logs the mismatch and pads or cuts the list.
void MergeGrid::InitLevel(const GridData& level) {
    ClearItems();
    DisableAllChild();
    DestroyTiles();
    connectionSystem = GetComponent<ConnectionSystem>();
    LayOut(level.allItems.size(), "saved grid", [&level](size_t i) { return level.allItems[i]; });
}

void MergeGrid::ClearItems() {
    for (const auto& item : AllMergeItems) {
        if (!item) continue;
        // The callback runs after the shrink, when the piece may already have been destroyed, as
        // happens when InitLevel goes straight on to DisableAllChild. The Ref lets it notice that.
        Ref<GameObject> piece(item->gameObject());
        item->ClearDot([piece] {
            if (piece) piece->SetActive(false);
        });
    }
    // The list empties at once while the pieces are still shrinking, so board lookups stop finding
    // them immediately.
    AllMergeItems.clear();
}

// Searches the children because ClearItems has emptied AllMergeItems by the time this runs.
void MergeGrid::DisableAllChild() {
    // Pieces already put away by an earlier clear are destroyed too, so none is left behind.
    for (MergeItem* item : GetComponentsInChildren<MergeItem>(true)) Destroy(item->gameObject());
}

Dazzlet::PieceVisualPool* MergeGrid::VisualPool() {
    if (!m_visuals)
        m_visuals = std::make_unique<Dazzlet::PieceVisualPool>(GameObject::New("PieceVisuals", transform()));
    return m_visuals.get();
}

void MergeGrid::DestroyTiles() {
    // Tiles under stones are switched off, so inactive objects have to be searched too.
    for (MergeCell* cell : GetComponentsInChildren<MergeCell>(true)) Destroy(cell->gameObject());
    cells.clear();
}

void MergeGrid::Start() {
    if (auto* manager = MergeGameManager::Instance.Get()) {
        // The cast picks one of the two InitLevel overloads; OnDestroy needs the same cast to
        // remove the same handler.
        manager->OnMatchGridInitialised.SubscribeIfAbsent(
            this,
            static_cast<void (MergeGrid::*)(const MergeEditor::MergeLevelData&)>(&MergeGrid::InitLevel));
        manager->OnMatchGridResumed.SubscribeIfAbsent(
            this, static_cast<void (MergeGrid::*)(const GridData&)>(&MergeGrid::InitLevel));
    }
    MergeTouchIO::SelectionStarted.SubscribeIfAbsent(this, &MergeGrid::OnSelectionStart);
    // The end of a drag is judged before the chain is emptied, whichever was subscribed first.
    bool clearing = MergeTouchIO::SelectionEnded.Contains(this, &MergeGrid::ClearSelectedDots);
    // LayOut may have subscribed ClearSelectedDots before Start ran. Left in front, it would empty
    // the chain first, and OnSelectionEnd would take every merge for a failed drag. If it is not
    // subscribed yet, LayOut adds it later, behind OnSelectionEnd.
    if (clearing) MergeTouchIO::SelectionEnded.Unsubscribe(this, &MergeGrid::ClearSelectedDots);
    MergeTouchIO::SelectionEnded.SubscribeIfAbsent(this, &MergeGrid::OnSelectionEnd);
    if (clearing) MergeTouchIO::SelectionEnded.Subscribe(this, &MergeGrid::ClearSelectedDots);
    ReportSize();  // the authored size, until a level lays out its own
}

void MergeGrid::ReportSize() {
    // The board is sized to the screen around this many cells.
    if (BoardFit* fit = GetComponentInParent<BoardFit>()) {
        const float pitch = dotSize() + itemSpacing;
        // Counts a full pitch per cell, which leaves half a pitch outside the outer cell centres:
        // 6 columns at 5.64 report 33.84, while the centres span 28.2.
        fit->SetGridSize(vec2(pitch * columns, pitch * rows));
    }
}

void MergeGrid::OnDestroy() {
    MergeTouchIO::SelectionStarted.Unsubscribe(this, &MergeGrid::OnSelectionStart);
    MergeTouchIO::SelectionEnded.Unsubscribe(this, &MergeGrid::OnSelectionEnd);
    MergeTouchIO::SelectionEnded.Unsubscribe(this, &MergeGrid::ClearSelectedDots);
    // The manager may be gone before the grid, so its events are only touched while it exists.
    if (auto* manager = MergeGameManager::Instance.Get()) {
        manager->OnMatchGridInitialised.Unsubscribe(
            this,
            static_cast<void (MergeGrid::*)(const MergeEditor::MergeLevelData&)>(&MergeGrid::InitLevel));
        manager->OnMatchGridResumed.Unsubscribe(
            this, static_cast<void (MergeGrid::*)(const GridData&)>(&MergeGrid::InitLevel));
    }
}

}  // namespace MergeGame
