#pragma once
// The candy board: builds the pieces and background tiles of a level and places them by cell.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "candy/CandyBoardData.h"
#include "candy/Cell.h"
#include "candy/ConnectionSystem.h"
#include "candy/Dot.h"
#include "candy/GridCoordinates.h"
#include "candy/M3LevelData.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "widgets/PieceVisualPool.h"

class Prefab;

namespace Dazzlet {

class DotsGrid : public Component {
public:
    static constexpr float DOT_PIXEL_SIZE = 64.0f;

    std::shared_ptr<Prefab> DotPrefab;    // a piece: Dot and its touch input
    std::shared_ptr<Prefab> UIDotPrefab;  // a cleared goal candy flying to the counter
    Ref<GameObject> UIDotParent;
    std::shared_ptr<Prefab> CellPrefab;  // a background tile carrying Cell
    uint8_t columns = 6;
    uint8_t rows = 6;
    float dotSpacing = 5;  // world units added to the piece size to give the cell pitch
    float dotPPU = 100;
    int EmptyDotCount = 0;
    // Creation order; the coordinates held by the pieces change as they fall.
    std::vector<Ref<Dot>> dots;
    std::vector<Ref<Cell>> cells;
    Ref<ConnectionSystem> connectionSystem;  // on the grid's own object
    bool NoMoreTut = false;
    Ref<Dot> individualDotToCheck;
    int individualCollumToCheck = 0;

    void Start() override;
    void OnDestroy() override;

    // ---- clearing, settling and refill ----
    // Dims every other kind while a candy chain is dragged.
    void OnSelectionStart(Dot* dot);
    // Runs before ClearSelectedDots: brightens the board and decides about the hint.
    void OnSelectionEnd();
    void ClearSelectedDots();
    void ReAlignAll();
    // Falls and diagonal slides, pass after pass, until nothing moves.
    void RepositionAllDots();
    // Moves `d` into the lowest reachable empty cell of the column `colDiff` away, if any.
    bool ChekDotFall(Dot* d, int colDiff, bool isDebugging = false);
    void SpawnClearedDots();
    void OnComplete();
    void CheckIndividualDot();

    // ---- the hint ----
    void initTutorial();
    std::vector<Dot*> GetAllValidNeighbours(const Dot* dot) const;
    // Empty when no two candies of one colour touch.
    std::vector<vec3> GetBiggestAdjacentDotsPos() const;

    float dotSize() const { return DOT_PIXEL_SIZE / dotPPU; }
    // Local to the grid, the board centred on its origin.
    vec2 GetPositionForCoordinates(GridCoordinates position) const;
    Dot* GetDotAtCoordinate(GridCoordinates position) const;

    void CreateDotObjects();
    void InitLevel(std::shared_ptr<Match3Editor::M3LevelData> level);
    // Lays out a saved board as it stood; a cell saved empty (a kill before its refill) gets a candy.
    void ResumeLevel(const CandyBoardData& board);
    // The board as it stands now: kinds and hits left by cell (day and piggies left for the caller).
    CandyBoardData Snapshot() const;
    void ClearDots();
    void DisableAllChild();
    void ExecuteDotFallingOperation(const std::function<void(Dot*)>& operation);
    void ExecuteDotFallingOperation(uint8_t column, const std::function<void(Dot*)>& operation);

    // Inspector commands.
    void Init();
    void Destroy_Init();
    void RepositionDots();

    // Where the pieces' visuals come from and go back to, made at the first use.
    PieceVisualPool* VisualPool();

private:
    void ReportSize();
    void DestroyCells();
    void BuildBoard(int columns, int rows);
    void HitObstaclesNextTo(const Dot* chainDot);
    void FlyToGoal(Dot* c, int index, bool last);
    // The settle works on the pieces indexed by cell (row-major), kept up to date as they swap.
    void IndexByCell();
    bool Fall(Dot* d, int colDiff);
    bool FallLogged(Dot* d, int colDiff);
    std::vector<Dot*> m_byCell;
    std::vector<char> m_spawned;  // by index in dots, for one refill
    std::unique_ptr<PieceVisualPool> m_visuals;
};

}  // namespace Dazzlet
