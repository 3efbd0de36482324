/*
 * Runs the painting screen on top of two GridPainters, of which one is open at a time in
 * m_painter. The painter owns the board's data; this component builds a palette button per kind
 * and an object per cell, and refreshes them from the painter after a change. Use opens a puzzle
 * and rebuilds both sets, while a change of size or layout goes through Rebuild. Actions report
 * through Say, so the last message of a sequence is the one that stays visible. With no painter
 * open, the actions return without effect.
 */
#include "painter/LevelPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/content/Prefab.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Reflect.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

// The registered methods take no arguments, which is why AddColumn, NextLayout and the like wrap
// Resize and StepLayout. Code that looks a member up by name depends on these strings, not on the
// C++ identifiers.
MAKEOVER_COMPONENT(LevelPainter, Component) {
    type.Field("candyPainter", &LevelPainter::candyPainter)
        .Field("mergePainter", &LevelPainter::mergePainter)
        .Field("board", &LevelPainter::board)
        .Field("palette", &LevelPainter::palette)
        .Field("cellTemplate", &LevelPainter::cellTemplate)
        .Field("kindTemplate", &LevelPainter::kindTemplate)
        .Field("columnsText", &LevelPainter::columnsText)
        .Field("rowsText", &LevelPainter::rowsText)
        .Field("nameText", &LevelPainter::nameText)
        .Field("messageText", &LevelPainter::messageText)
        .Field("candyTab", &LevelPainter::candyTab)
        .Field("mergeTab", &LevelPainter::mergeTab)
        .Method("ShowCandy", &LevelPainter::ShowCandy)
        .Method("ShowMerge", &LevelPainter::ShowMerge)
        .Method("AddColumn", &LevelPainter::AddColumn)
        .Method("RemoveColumn", &LevelPainter::RemoveColumn)
        .Method("AddRow", &LevelPainter::AddRow)
        .Method("RemoveRow", &LevelPainter::RemoveRow)
        .Method("NewBoard", &LevelPainter::NewBoard)
        .Method("PreviousLayout", &LevelPainter::PreviousLayout)
        .Method("NextLayout", &LevelPainter::NextLayout)
        .Method("LoadLayout", &LevelPainter::LoadLayout)
        .Method("SaveLayout", &LevelPainter::SaveLayout)
        .Method("SaveAsNew", &LevelPainter::SaveAsNew);
}

namespace {
constexpr int kDefaultSize = 6;
constexpr float kGap = 6;  // canvas units between cells
const Color kTabOn = Color::Bytes(236, 64, 122);
const Color kTabOff = Color::Bytes(206, 170, 186);

// Gives nullptr both for a null object and for one whose transform is not a RectTransform.
RectTransform* RectOf(GameObject* g) {
    return g ? dynamic_cast<RectTransform*>(g->transform()) : nullptr;
}

// A missing root, child or component all end in nullptr, so templates may leave out optional
// parts.
template <class T>
T* Part(GameObject* root, const char* child) {
    Transform* t = root ? root->transform()->Find(child) : nullptr;
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

// The kind's painter colour behind its picture, softened so the picture reads on it; a kind
// without a picture shows the colour itself.
Color Backdrop(const GridPainter& painter, int kind) {
    const Color colour = painter.KindColor(kind);
    if (!painter.KindPicture(kind)) return colour;
    // Keeps 45 % of the colour over white: pure red (1, 0, 0) becomes (1, 0.55, 0.55).
    return Color::Lerp(Color::White(), colour, 0.45f);
}

// "GLOVES" -> "Gloves", "WASHING_MACHINE" -> "Washing machine".
std::string Caption(std::string name) {
    for (size_t i = 0; i < name.size(); ++i) {
        char& c = name[i];
        if (c == '_') {
            // The underscore becomes a space but the next letter is still lowered, so only the
            // first character keeps its case.
            c = ' ';
        } else if (i > 0 && c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return name;
}
}  // namespace

void LevelPainter::Awake() {
    Instance = this;
}

// Another LevelPainter may have taken Instance in its own Awake; only the current holder may clear
// it.
void LevelPainter::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

// The hint comes after Use, which ends with a message of its own that would otherwise replace it.
void LevelPainter::Start() {
    Use(candyPainter ? candyPainter.Get() : mergePainter.Get());
    Say("Pick a kind below, then tap or drag over the board.");
}

void LevelPainter::ShowCandy() {
    if (candyPainter) Use(candyPainter.Get());
}

void LevelPainter::ShowMerge() {
    if (mergePainter) Use(mergePainter.Get());
}

// A null painter closes the tool's board: m_painter becomes null and the other methods turn into
// no-ops.
void LevelPainter::Use(GridPainter* painter) {
    m_painter = painter;
    m_overwriteAsked = false;
    if (!painter) return;
    // The size must be valid before the KindAt test and Init below, because Init builds its cells
    // from ROW and COL.
    if (painter->ROW <= 0 || painter->COL <= 0) {
        painter->ROW = kDefaultSize;
        painter->COL = kDefaultSize;
    }
    // A painter not yet laid out starts as an empty board of its size.
    if (painter->KindAt(0, 0) < 0) painter->Init();
    // Runs after Init, which clears levelName. The first layout is only named here; its cells are
    // not opened until LoadLayout.
    if (painter->levelName.empty()) {
        std::vector<std::string> names = painter->LayoutNames();
        if (!names.empty()) painter->levelName = names.front();
    }
    if (candyTab) candyTab->color = painter == candyPainter.Get() ? kTabOn : kTabOff;
    if (mergeTab) mergeTab->color = painter == mergePainter.Get() ? kTabOn : kTabOff;
    BuildPalette();
    Rebuild();
    Say("The " + painter->PuzzleName() + " board.");
}

// Columns change ROW and rows change COL, because ROW counts the cells across and COL those
// upwards.
void LevelPainter::Resize(int columns, int rows) {
    GridPainter* p = painter();
    if (!p) return;
    const int row = std::clamp(p->ROW + columns, 1, MAX_SIZE);
    const int col = std::clamp(p->COL + rows, 1, MAX_SIZE);
    // Clamping has undone the step: on a board 12 across, adding a column gives 13, clamped back
    // to 12.
    if (row == p->ROW && col == p->COL) {
        Say("A board has 1 to " + std::to_string(MAX_SIZE) + " cells each way.");
        return;
    }
    p->Resize(row, col);
    Rebuild();
    Say(std::to_string(row) + " across, " + std::to_string(col) + " up.");
}

// Keeps the size and the chosen kind but drops the name, so any pending overwrite question no
// longer applies.
void LevelPainter::NewBoard() {
    GridPainter* p = painter();
    if (!p) return;
    p->Init();
    m_overwriteAsked = false;
    Rebuild();
    Say("A new " + std::to_string(p->ROW) + " x " + std::to_string(p->COL) + " " + p->PuzzleName() +
        " board; name it with SAVE AS NEW.");
}

void LevelPainter::StepLayout(int step) {
    GridPainter* p = painter();
    if (!p) return;
    std::vector<std::string> names = p->LayoutNames();
    if (names.empty()) {
        Say("No " + p->PuzzleName() + " layouts in content/" + p->SavePath + " yet.");
        return;
    }
    auto at = std::find(names.begin(), names.end(), p->levelName);
    // An unlisted name starts just outside the list: stepping forward goes from -1 to the first
    // entry, stepping back from 0 to -1, which wraps to the last.
    int i = at == names.end() ? (step > 0 ? -1 : 0) : static_cast<int>(at - names.begin());
    const int n = static_cast<int>(names.size());
    // The remainder of a negative number is negative in C++, so n is added before the second one.
    // With n = 3, stepping back from 0 gives -1, then 2.
    i = ((i + step) % n + n) % n;
    SetName(names[static_cast<size_t>(i)]);
}

// Changing the name withdraws the overwrite question, since consent was given for the previous
// file only. A name with a problem is still stored and shown, together with the reason.
void LevelPainter::SetName(const std::string& name) {
    GridPainter* p = painter();
    if (!p) return;
    p->levelName = name;
    m_overwriteAsked = false;
    ShowTexts();
    const std::string problem = p->NameProblem(name);
    if (!problem.empty()) {
        Say("Cannot use that name: " + problem + ".");
    } else {
        Say(p->LayoutExists() ? "LOAD opens content/" + p->LayoutId() + ".json." : "A new layout name.");
    }
}

// The whole board is rebuilt rather than recoloured, because the loaded layout may have another
// size. On failure the objects on screen stay as they were.
void LevelPainter::LoadLayout() {
    GridPainter* p = painter();
    if (!p) return;
    std::string error;
    if (!p->Open(p->levelName, error)) {
        Say(error);
        return;
    }
    m_overwriteAsked = false;
    Rebuild();
    Say("Loaded content/" + p->LayoutId() + ".json (" + std::to_string(p->ROW) + " x " +
        std::to_string(p->COL) + ").");
}

void LevelPainter::SaveLayout() {
    GridPainter* p = painter();
    if (!p) return;
    std::string error;
    // The first press comes here with the flag unset and saves without replace. If that fails
    // because a validly named file exists, the flag is set, and the second press passes replace =
    // true.
    const bool replace = m_overwriteAsked && p->LayoutExists();
    if (!p->Save(replace, error)) {
        // The first press on an existing file asks; the next one replaces it.
        m_overwriteAsked = p->NameProblem(p->levelName).empty() && p->LayoutExists();
        Say(m_overwriteAsked ? "content/" + p->LayoutId() + ".json exists: press SAVE again to replace it."
                             : error);
        return;
    }
    m_overwriteAsked = false;
    Say("Saved content/" + p->LayoutId() + ".json.");
}

void LevelPainter::SaveAsNew() {
    GridPainter* p = painter();
    if (!p) return;
    // Stops at the first name without a file. If all 999 are taken, level_999 remains and
    // SaveLayout asks before replacing it.
    for (int n = 1; n < 1000; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "level_%02d", n);
        p->levelName = name;
        if (!p->LayoutExists()) break;
    }
    m_overwriteAsked = false;
    ShowTexts();
    SaveLayout();
}

// Recolours the one object instead of rebuilding the board, which keeps dragging over many cells
// cheap.
void LevelPainter::PaintCell(int x, int y) {
    GridPainter* p = painter();
    if (!p || x < 0 || y < 0 || x >= p->ROW || y >= p->COL) return;
    p->Paint(x, y);
    ShowCell(x, y);
}

void LevelPainter::ChooseKind(int kind) {
    GridPainter* p = painter();
    if (!p) return;
    p->SetPaintKind(kind);
    // The painter may refuse a kind out of range, so the marks follow PaintKind() and not the
    // argument. Index k is the kind's value, as BuildPalette adds the buttons in that order.
    for (size_t k = 0; k < m_kinds.size(); ++k) {
        Transform* mark = m_kinds[k] ? m_kinds[k]->transform()->Find("Selected") : nullptr;
        if (mark) mark->gameObject()->SetActive(static_cast<int>(k) == p->PaintKind());
    }
    Say("Painting " + Caption(p->KindName(p->PaintKind())) + ".");
}

void LevelPainter::Say(std::string message) {
    m_message = std::move(message);
    if (messageText) messageText->SetText(m_message);
}

void LevelPainter::Rebuild() {
    BuildCells();
    ShowTexts();
}

void LevelPainter::ShowTexts() {
    GridPainter* p = painter();
    if (!p) return;
    if (columnsText) columnsText->SetText(std::to_string(p->ROW));
    if (rowsText) rowsText->SetText(std::to_string(p->COL));
    if (nameText) nameText->SetText(p->levelName.empty() ? "(no name)" : p->LayoutId());
}

// The smaller of the two fits keeps cells square: an area of 600 x 400 with 6 across and 8 up
// gives min(100, 50) = 50. The result is 0 when there is nothing to measure, which CellAt checks
// for.
float LevelPainter::CellSize() const {
    GridPainter* p = painter();
    if (!p || !board || p->ROW <= 0 || p->COL <= 0) return 0;
    const vec2 area = board->size();
    return std::min(area.x / static_cast<float>(p->ROW), area.y / static_cast<float>(p->COL));
}

vec2 LevelPainter::FirstCellCentre() const {
    GridPainter* p = painter();
    const float size = CellSize();
    if (!p || !board) return vec2(0);
    // The board's cells centred in the area, row 0 at the bottom; positions relative to its centre.
    return {-0.5f * size * static_cast<float>(p->ROW - 1), -0.5f * size * static_cast<float>(p->COL - 1)};
}

// Old objects are destroyed before the list is cleared, as the list is what finds them. The
// y-outer, x-inner loop produces the index y * ROW + x that ShowCell and CellPixel use.
void LevelPainter::BuildCells() {
    for (auto& cell : m_cells) {
        if (cell) Destroy(cell.Get());
    }
    m_cells.clear();
    GridPainter* p = painter();
    if (!p || !board || !cellTemplate) return;
    const float size = CellSize();
    const vec2 first = FirstCellCentre();
    for (int y = 0; y < p->COL; ++y) {
        for (int x = 0; x < p->ROW; ++x) {
            GameObject* cell = Instantiate(cellTemplate, board.Get());
            if (!cell) continue;
            cell->SetName("Cell" + std::to_string(x) + "_" + std::to_string(y));
            if (RectTransform* r = RectOf(cell)) {
                // Both anchors sit in the middle of the board, so the positions below are offsets
                // from its centre, matching FirstCellCentre.
                r->SetAnchors(vec2(0.5f), vec2(0.5f));
                r->SetSizeDelta(vec2(size - kGap));
                r->SetAnchoredPosition(first +
                                       vec2(size * static_cast<float>(x), size * static_cast<float>(y)));
            }
            m_cells.emplace_back(cell);
            // Must follow emplace_back, because ShowCell finds the object through m_cells.
            ShowCell(x, y);
        }
    }
}

void LevelPainter::ShowCell(int x, int y) {
    GridPainter* p = painter();
    if (!p) return;
    const size_t i = static_cast<size_t>(y) * static_cast<size_t>(p->ROW) + static_cast<size_t>(x);
    if (i >= m_cells.size() || !m_cells[i]) return;
    GameObject* cell = m_cells[i].Get();
    const int kind = p->KindAt(x, y);
    if (auto* image = cell->GetComponent<Image>()) image->color = Backdrop(*p, kind);
    if (auto* picture = Part<Image>(cell, "Picture")) {
        picture->sprite = p->KindPicture(kind);
        // A kind without a picture hides the child, leaving the plain colour of the backdrop.
        picture->gameObject()->SetActive(picture->sprite != nullptr);
    }
}

void LevelPainter::BuildPalette() {
    for (auto& kind : m_kinds) {
        if (kind) Destroy(kind.Get());
    }
    m_kinds.clear();
    GridPainter* p = painter();
    if (!p || !palette || !kindTemplate) return;
    const int count = p->KindCount();
    // As many rows as the kinds need, ten at most to a row.
    const int perRow = std::min(count, 10);
    // Rounds up: 13 kinds at 10 to a row give (13 + 9) / 10 = 2 rows. With no kinds perRow is 0,
    // and the max avoids an integer division by zero.
    const int rows = (count + perRow - 1) / std::max(perRow, 1);
    const vec2 area = palette->size();
    const float size =
        std::min(area.x / static_cast<float>(perRow), area.y / static_cast<float>(std::max(rows, 1)));
    for (int kind = 0; kind < count; ++kind) {
        GameObject* button = Instantiate(kindTemplate, palette.Get());
        if (!button) continue;
        button->SetName(p->KindName(kind));
        // Kind 12 at 10 to a row lands in column 2, row 1. Unlike the board, row 0 is at the top:
        // of two rows, row 0 sits half a cell above the centre and row 1 half a cell below.
        const int column = kind % perRow, row = kind / perRow;
        if (RectTransform* r = RectOf(button)) {
            r->SetAnchors(vec2(0.5f), vec2(0.5f));
            r->SetSizeDelta(vec2(size - kGap));
            r->SetAnchoredPosition(
                {(static_cast<float>(column) - 0.5f * static_cast<float>(perRow - 1)) * size,
                 (0.5f * static_cast<float>(rows - 1) - static_cast<float>(row)) * size});
        }
        if (auto* image = button->GetComponent<Image>()) image->color = Backdrop(*p, kind);
        if (auto* picture = Part<Image>(button, "Picture")) {
            picture->sprite = p->KindPicture(kind);
            picture->gameObject()->SetActive(picture->sprite != nullptr);
        }
        if (auto* name = Part<Label>(button, "Name")) name->SetText(Caption(p->KindName(kind)));
        if (auto* press = button->GetComponent<Button>()) {
            // The listener holds a Ref and tests it, so a click arriving after this component is
            // gone does nothing.
            Ref<LevelPainter> self(this);
            press->onClick.AddListener([self, kind] {
                if (self) self->ChooseKind(kind);
            });
        }
        m_kinds.emplace_back(button);
    }
    // Marks the painter's current kind on the new buttons, which therefore all have to be in
    // m_kinds by now.
    ChooseKind(p->PaintKind());
}

// Inverts the placement done in BuildCells; x and y may hold values off the board when the result
// is false.
bool LevelPainter::CellAt(vec2 pixel, int& x, int& y) const {
    GridPainter* p = painter();
    vec2 local;
    if (!p || !board || !UiSystem::ScreenToLocal(board.Get(), pixel, local)) return false;
    const float size = CellSize();
    if (size <= 0) return false;
    // Cells are placed around the board's centre.
    const vec2 fromFirst = local - board->rect().center() - FirstCellCentre() + vec2(0.5f * size);
    // The added half cell moves the origin to the first cell's lower-left corner. With 6 cells of
    // size 100 the first centre is -250, so the board's centre gives 0 + 250 + 50 = 300 and x = 3.
    // Floor matters just left of the board, where truncation would turn -0.4 into cell 0.
    x = static_cast<int>(std::floor(fromFirst.x / size));
    y = static_cast<int>(std::floor(fromFirst.y / size));
    return x >= 0 && y >= 0 && x < p->ROW && y < p->COL;
}

bool LevelPainter::CellPixel(int x, int y, vec2& pixel) const {
    GridPainter* p = painter();
    if (!p || x < 0 || y < 0 || x >= p->ROW || y >= p->COL) return false;
    const size_t i = static_cast<size_t>(y) * static_cast<size_t>(p->ROW) + static_cast<size_t>(x);
    if (i >= m_cells.size() || !m_cells[i]) return false;
    // Cells may have been built since the last layout pass, so the layout is brought up to date
    // before a screen position is read.
    if (UiSystem* ui = UiSystem::Find()) ui->UpdateLayout();
    return UiSystem::ScreenCenter(RectOf(m_cells[i].Get()), pixel);
}
