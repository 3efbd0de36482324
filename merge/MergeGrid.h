#pragma once
// The merge board: builds a columns x rows board of pieces and background tiles, centred on its
// own object, and lays it out from an authored level or from a saved grid. It owns its pieces and
// tiles; a new board destroys the old one.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "merge/ConnectionSystem.h"
#include "merge/GridCoordinates.h"
#include "merge/GridData.h"
#include "merge/MergeCell.h"
#include "merge/MergeItem.h"
#include "merge/MergeLevelData.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "widgets/PieceVisualPool.h"

class Prefab;

namespace MergeGame {

class MergeGrid : public Component {
public:
    static constexpr float DOT_PIXEL_SIZE = 64.0f;

    std::shared_ptr<Prefab> mergeItemPrefab;  // carries MergeItem
    std::shared_ptr<Prefab> cellPrefab;       // carries MergeCell
    Ref<GameObject> startPosition;            // the box the pieces fly out of
    uint8_t columns = 6;
    uint8_t rows = 6;
    float itemSpacing = 5;  // world units added to the piece size to give the cell pitch
    float itemPPU = 100;
    std::vector<Ref<MergeItem>> AllMergeItems;  // index = row * columns + column
    std::vector<Ref<MergeCell>> cells;          // index for index with AllMergeItems
    Ref<ConnectionSystem> connectionSystem;     // the drag chain, on the grid's own object
    bool NoMoreTut = false;
    ::MergeType MinimumType = ::MergeType::GLOVES;
    bool hasTapTutCalled = false;

    float dotSize() const { return DOT_PIXEL_SIZE / itemPPU; }
    // The cell's centre in the grid's local space; the board is centred on the grid's origin.
    vec2 GetPositionForCoordinates(GridCoordinates position) const;
    // Where the box stands in the grid's own space, where the pieces move; the origin without a box.
    vec2 BoxPosition() const;
    MergeItem* GetDotAtCoordinate(GridCoordinates position) const;

    void CreateMergeObjects();
    void InitLevel(const MergeEditor::MergeLevelData& level);
    void InitLevel(const GridData& level);
    void ClearItems();
    void DisableAllChild();
    // Where the pieces' visuals come from and go back to, made at the first use.
    Dazzlet::PieceVisualPool* VisualPool();

    // The rules of a drag: dim the other kinds while it runs, merge or fly the image back at its end.
    void OnSelectionStart(MergeItem* mergeItem);
    void OnSelectionEnd();
    void ClearSelectedDots();
    // The tap on the box: one new piece of the minimum tier in a random empty cell, or a shake.
    void FindEmptyCellAndFill();
    // The first matching pair of real items: 0 or 2 world positions.
    std::vector<vec3> GetTutPos() const;
    void InitTutorial();
    void InitTapTut();
    void OnComplete();
    void RepositionDots();

    void Start() override;
    void OnDestroy() override;

private:
    void ReportSize();
    // Destroys the previous board, builds the new one and spawns kind(i) into piece i.
    template <class KindAt>
    void LayOut(size_t listed, const std::string& what, KindAt kindAt);
    void DestroyTiles();
    void Merge(MergeItem* dragged, MergeItem* target);
    void ReturnDrag(MergeItem* dragged);
    std::unique_ptr<Dazzlet::PieceVisualPool> m_visuals;
};

}  // namespace MergeGame
