/*
 * Builds, fills, saves and tears down the candy board. The manager's events lead to InitLevel for
 * a fresh level or ResumeLevel for a saved one; both go through BuildBoard, which removes the old
 * board, sets the new size and creates pieces and tiles, and then spawn a kind into each piece.
 * The dots and cells lists are created in the same row-by-row order, and filling a board relies on
 * that shared index. After creation a piece is found by its coordinates, as Snapshot and
 * GetDotAtCoordinate do.
 */
#include "candy/DotsGrid.h"

#include <algorithm>

#include "candy/DotTouchIO.h"
#include "candy/MatchGameManager.h"
#include "platform/content/Prefab.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/World.h"
#include "platform/render/SpriteRenderer.h"
#include "widgets/BoardFit.h"

namespace Dazzlet {

// The names given to Invoke further down, Init and initTutorial, are registered here, so a rename
// has to cover both places.
MAKEOVER_COMPONENT(DotsGrid, Component) {
    type.Field("DotPrefab", &DotsGrid::DotPrefab)
        .Field("UIDotPrefab", &DotsGrid::UIDotPrefab)
        .Field("UIDotParent", &DotsGrid::UIDotParent)
        .Field("CellPrefab", &DotsGrid::CellPrefab)
        .Field("columns", &DotsGrid::columns)
        .Field("rows", &DotsGrid::rows)
        .Field("dotSpacing", &DotsGrid::dotSpacing)
        .Field("dotPPU", &DotsGrid::dotPPU)
        .Field("individualDotToCheck", &DotsGrid::individualDotToCheck)
        .Optional()  // set while a fall is checked
        .Field("individualCollumToCheck", &DotsGrid::individualCollumToCheck)
        .Method("ClearDots", &DotsGrid::ClearDots)
        .Method("ReAlignAll", &DotsGrid::ReAlignAll)
        .Method("initTutorial", &DotsGrid::initTutorial)
        .Method("RepositionAllDots", &DotsGrid::RepositionAllDots)
        .Method("SpawnClearedDots", &DotsGrid::SpawnClearedDots)
        .Method("OnComplete", &DotsGrid::OnComplete)
        .Method("CheckIndividualDot", &DotsGrid::CheckIndividualDot)
        .Method("Init", &DotsGrid::Init)
        .Method("Destroy_Init", &DotsGrid::Destroy_Init)
        .Method("RepositionDots", &DotsGrid::RepositionDots);
}

void DotsGrid::Start() {
    if (MatchGameManager* manager = MatchGameManager::Instance.Get()) {
        manager->OnMatchGridInitialised.SubscribeIfAbsent(this, &DotsGrid::InitLevel);
        manager->OnMatchGridResumed.SubscribeIfAbsent(this, &DotsGrid::ResumeLevel);
        // The first grid to start becomes the manager's board; a later one leaves it alone.
        if (!manager->Board) manager->Board = this;
    }
    DotTouchIO::SelectionStarted.SubscribeIfAbsent(this, &DotsGrid::OnSelectionStart);
    DotTouchIO::SelectionEnded.SubscribeIfAbsent(this, &DotsGrid::OnSelectionEnd);
    ReportSize();  // the authored size, until a level lays out its own
}

void DotsGrid::ReportSize() {
    // The board is sized to the screen around this many cells.
    if (BoardFit* fit = GetComponentInParent<BoardFit>()) {
        const float pitch = dotSize() + dotSpacing;
        fit->SetGridSize(vec2(pitch * columns, pitch * rows));
    }
}

void DotsGrid::OnDestroy() {
    if (MatchGameManager* manager = MatchGameManager::Instance.Get()) {
        manager->OnMatchGridInitialised.Unsubscribe(this, &DotsGrid::InitLevel);
        manager->OnMatchGridResumed.Unsubscribe(this, &DotsGrid::ResumeLevel);
    }
    DotTouchIO::SelectionStarted.Unsubscribe(this, &DotsGrid::OnSelectionStart);
    DotTouchIO::SelectionEnded.Unsubscribe(this, &DotsGrid::OnSelectionEnd);
    // This handler is added by BuildBoard or Init rather than Start, but it has to go with the
    // others.
    DotTouchIO::SelectionEnded.Unsubscribe(this, &DotsGrid::ClearSelectedDots);
}

vec2 DotsGrid::GetPositionForCoordinates(GridCoordinates position) const {
    // Cells are centred on the board's origin, with row 0 at the bottom: with 7 columns, column 0
    // lies at -3 pitches, column 3 at 0 and column 6 at +3.
    const float pitch = dotSize() + dotSpacing;
    return vec2(pitch * position.column - (columns - 1) * 0.5f * pitch,
                pitch * position.row - (rows - 1) * 0.5f * pitch);
}

Dot* DotsGrid::GetDotAtCoordinate(GridCoordinates position) const {
    // Searches by the piece's own coordinates, not its list index, and returns the first match.
    for (const Ref<Dot>& dot : dots) {
        if (dot && dot->coordinates == position) return dot.Get();
    }
    return nullptr;
}

void DotsGrid::CreateDotObjects() {
    if (rows == 0) return;
    if (!DotPrefab || !CellPrefab) {
        Log::ErrorF("Failed to build board '{}': the {} template is not set.", gameObject()->Path(),
                    DotPrefab ? "tile" : "piece");
        return;
    }
    // Columns run fastest, so a cell's list index is row * columns + column: with 7 columns, row 2
    // and column 3 give 17.
    for (uint8_t r = 0; r < rows; ++r) {
        for (uint8_t c = 0; c < columns; ++c) {
            GameObject* piece = Instantiate(DotPrefab);
            GameObject* tile = Instantiate(CellPrefab);
            if (!piece || !tile) return;
            // The tile's scale is kept across the parenting so that it has the template's local
            // scale under the board. The piece needs no such care, as its spawn sets scale and
            // position.
            const vec3 tileScale = tile->transform()->localScale();
            piece->transform()->SetParent(transform());
            tile->transform()->SetParent(transform());
            tile->transform()->SetLocalScale(tileScale);

            const GridCoordinates at(c, r);
            Dot* dot = piece->GetComponent<Dot>();
            Cell* cell = tile->GetComponent<Cell>();
            if (dot) dot->coordinates = at;
            if (cell) cell->Coordinates = at;
            const vec2 p = GetPositionForCoordinates(at);
            tile->transform()->SetLocalPosition(vec3(p.x, p.y, 0));
            // An entry is added even when the component is missing, which keeps dots and cells
            // aligned by index.
            dots.emplace_back(dot);
            cells.emplace_back(cell);
        }
    }
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the event's handler type.
void DotsGrid::InitLevel(std::shared_ptr<Match3Editor::M3LevelData> level) {
    if (!level) return;
    // ROW is passed as the number of columns and COL as the number of rows: ROW 7 with COL 9 makes
    // a board 7 wide and 9 high.
    BuildBoard(level->ROW, level->COL);
    if (connectionSystem) connectionSystem->canClose = level->ClosedChains;

    const size_t listed = level->types.size();
    if (listed != dots.size()) {
        Log::ErrorF(
            "Failed to lay out board '{}': it lists {} cells for {} x {}; unlisted cells get a random "
            "piece, extra entries are left out.",
            level->id, listed, level->ROW, level->COL);
    }
    for (size_t i = 0; i < dots.size(); ++i) {
        Dot* dot = dots[i].Get();
        if (!dot) continue;
        // An unlisted cell gets EMPTY, which the spawn turns into a random kind because the offset
        // is 0.
        const DotType kind = i < listed ? level->types[i].myType : DotType::EMPTY;
        dot->Spawn(GetPositionForCoordinates(dot->coordinates), 0, 0, kind);
        // Stones and crates are shown without the background tile, so theirs is switched off.
        if ((kind == DotType::STONE || kind == DotType::BREAKABLE) && i < cells.size() && cells[i]) {
            cells[i]->gameObject()->SetActive(false);
        }
    }

    NoMoreTut = false;
    if (MatchGameManager* manager = MatchGameManager::Instance.Get()) manager->stopTutorial = false;
    // The hint starts once the pieces have landed.
    Invoke("initTutorial", 1.2f);
}

void DotsGrid::BuildBoard(int boardColumns, int boardRows) {
    // Comes before the pieces are destroyed: clearing a piece hands its visual back to the pool,
    // where the next board can reuse it, instead of letting it die with the piece.
    ClearDots();
    DisableAllChild();
    DestroyCells();
    connectionSystem = GetComponent<ConnectionSystem>();
    // After OnSelectionEnd, which was subscribed when the scene started.
    DotTouchIO::SelectionEnded.SubscribeIfAbsent(this, &DotsGrid::ClearSelectedDots);

    // The size is stored in 8 bits, so each side must be at most 255. Both have to be set before
    // CreateDotObjects and ReportSize, which read them.
    columns = static_cast<uint8_t>(boardColumns);
    rows = static_cast<uint8_t>(boardRows);
    CreateDotObjects();
    ReportSize();
}

void DotsGrid::ResumeLevel(const CandyBoardData& board) {
    BuildBoard(board.columns, board.rows);
    for (size_t i = 0; i < dots.size() && i < board.cells.size(); ++i) {
        Dot* dot = dots[i].Get();
        if (!dot) continue;
        const DotType kind = board.cells[i];
        // An empty cell takes a candy colour (offset 3), never a piggy that would pay again.
        dot->Spawn(GetPositionForCoordinates(dot->coordinates), 0, kind == DotType::EMPTY ? 3 : 0, kind);
        // Only 1 or 2 saved lives need restoring, since a new crate already has 3. This must
        // follow Spawn, where SetDotType sets the full count. As in DecreaseLife, 2 lives pick
        // picture 0 and 1 life picks picture 1.
        if (kind == DotType::BREAKABLE && i < board.lives.size() && board.lives[i] > 0 &&
            board.lives[i] < 3) {
            // A crate keeps the hits it has taken, and the picture that shows them.
            dot->life = board.lives[i];
            const auto index = static_cast<size_t>(2 - dot->life);
            if (dot->Child && index < dot->BreakableSprites.size()) {
                if (auto* image = dot->Child->GetComponent<SpriteRenderer>())
                    image->sprite = dot->BreakableSprites[index];
            }
        }
        if ((kind == DotType::STONE || kind == DotType::BREAKABLE) && i < cells.size() && cells[i]) {
            cells[i]->gameObject()->SetActive(false);
        }
    }
    NoMoreTut = false;
    if (MatchGameManager* manager = MatchGameManager::Instance.Get()) manager->stopTutorial = false;
    Invoke("initTutorial", 1.2f);
}

CandyBoardData DotsGrid::Snapshot() const {
    CandyBoardData board;
    board.columns = columns;
    board.rows = rows;
    const size_t n = static_cast<size_t>(columns) * rows;
    // Cells start as EMPTY with no lives, so a cell that no piece claims is saved as a gap.
    board.cells.assign(n, DotType::EMPTY);
    board.lives.assign(n, 0);
    for (const Ref<Dot>& ref : dots) {
        const Dot* dot = ref.Get();
        // A piece with coordinates outside the board is left out, which keeps the index below
        // within the arrays.
        if (!dot || dot->coordinates.column >= columns || dot->coordinates.row >= rows) continue;
        // The same row-by-row index as in CreateDotObjects, which lets ResumeLevel match saved
        // cells to new pieces by list position.
        const size_t at = static_cast<size_t>(dot->coordinates.row) * columns + dot->coordinates.column;
        board.cells[at] = dot->dotType();
        // Lives are clamped to 0 to 3, so a count of -1 is saved as 0 and one of 5 as 3.
        board.lives[at] = dot->dotType() == DotType::EMPTY ? 0 : std::max(0, std::min(dot->life, 3));
    }
    return board;
}

void DotsGrid::ClearDots() {
    for (const Ref<Dot>& dot : dots) {
        if (!dot) continue;
        GameObject* object = dot->gameObject();
        // The callback runs after the shrink, when the piece may already be destroyed, so it
        // checks a reference instead of using a raw pointer.
        Ref<GameObject> held(object);
        dot->ClearDot([held] {
            if (held) held->SetActive(false);
        });
    }
    dots.clear();
}

void DotsGrid::DisableAllChild() {
    // Destroys every piece found under the board, including those the dots list no longer holds.
    for (Dot* dot : GetComponentsInChildren<Dot>()) Destroy(dot->gameObject());
}

void DotsGrid::DestroyCells() {
    for (const Ref<Cell>& cell : cells) {
        if (cell) Destroy(cell->gameObject());
    }
    cells.clear();
}

// The list is walked directly, so an operation must not add or remove entries in dots.
void DotsGrid::ExecuteDotFallingOperation(const std::function<void(Dot*)>& operation) {
    for (const Ref<Dot>& dot : dots) {
        if (dot) operation(dot.Get());
    }
}

void DotsGrid::ExecuteDotFallingOperation(uint8_t column, const std::function<void(Dot*)>& operation) {
    for (const Ref<Dot>& dot : dots) {
        if (dot && dot->coordinates.column == column) operation(dot.Get());
    }
}

// Fills a board of the current size with random kinds. It removes nothing itself, so the old board
// must be gone first, as Destroy_Init sees to.
void DotsGrid::Init() {
    connectionSystem = GetComponent<ConnectionSystem>();
    DotTouchIO::SelectionEnded.SubscribeIfAbsent(this, &DotsGrid::ClearSelectedDots);
    CreateDotObjects();
    ExecuteDotFallingOperation(
        [this](Dot* dot) { dot->Spawn(GetPositionForCoordinates(dot->coordinates), 0, 0, DotType::EMPTY); });
}

void DotsGrid::Destroy_Init() {
    ClearDots();
    DisableAllChild();
    // The tiles go too, so the rebuilt board's lists hold only its own cells.
    DestroyCells();
    Invoke("Init", 1);
}

PieceVisualPool* DotsGrid::VisualPool() {
    // Created on first use and owned by the grid; callers borrow the pointer. Its host object sits
    // under the board beside the pieces, so destroying them leaves it in place.
    if (!m_visuals)
        m_visuals = std::make_unique<PieceVisualPool>(GameObject::New("PieceVisuals", transform()));
    return m_visuals.get();
}

// Sends each piece to the cell its coordinates name, bypassing the move queue. The row delay still
// applies: row 5 sets off after 5 * 0.07 = 0.35 s.
void DotsGrid::RepositionDots() {
    ExecuteDotFallingOperation(
        [this](Dot* dot) { dot->MoveToPosition(GetPositionForCoordinates(dot->coordinates), 0, {}, 0.2f); });
}

}  // namespace Dazzlet
