#pragma once
// The authoring tool for puzzle layouts (scene LevelPainter): a board of a chosen size for either
// puzzle, painted by tap or drag with a kind from the palette; the puzzle's layouts under content/
// listed, loaded and saved in the format the game reads. Saving over a layout takes a second press
// of SAVE; a name that would leave content/ is refused with a message.
#include <memory>
#include <string>
#include <vector>

#include "painter/GridPainter.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class Image;
class Label;
class Prefab;
class RectTransform;

class LevelPainter : public Component {
public:
    static inline Ref<LevelPainter> Instance;
    static constexpr int MAX_SIZE = 12;  // cells across or upwards

    Ref<GridPainter> candyPainter;
    Ref<GridPainter> mergePainter;
    Ref<RectTransform> board;              // the painting area; the cells are built inside it
    Ref<RectTransform> palette;            // the kind buttons are built inside it
    std::shared_ptr<Prefab> cellTemplate;  // Image at its root, "Picture" Image child
    std::shared_ptr<Prefab> kindTemplate;  // Button and Image at its root, "Picture", "Name", "Selected"
    Ref<Label> columnsText;
    Ref<Label> rowsText;
    Ref<Label> nameText;
    Ref<Label> messageText;
    Ref<Image> candyTab;  // the puzzle buttons, coloured by which one is open
    Ref<Image> mergeTab;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // ---- what the buttons do ----
    void ShowCandy();
    void ShowMerge();
    void AddColumn() { Resize(1, 0); }
    void RemoveColumn() { Resize(-1, 0); }
    void AddRow() { Resize(0, 1); }
    void RemoveRow() { Resize(0, -1); }
    void NewBoard();
    void PreviousLayout() { StepLayout(-1); }
    void NextLayout() { StepLayout(1); }
    void LoadLayout();
    // Saves under the shown name; over an existing file only when pressed twice in a row.
    void SaveLayout();
    // Saves under the first free name level_01, level_02, ...
    void SaveAsNew();

    // ---- what the board, the palette and scripts do ----
    void PaintCell(int x, int y);
    void ChooseKind(int kind);
    // The name typed for the layout, inside the puzzle's folder.
    void SetName(const std::string& name);

    GridPainter* painter() const { return m_painter.Get(); }
    const std::string& message() const { return m_message; }
    // The cell under a screen point, false when it is off the board.
    bool CellAt(vec2 pixel, int& x, int& y) const;
    // The screen point of a cell's centre.
    bool CellPixel(int x, int y, vec2& pixel) const;

private:
    void Use(GridPainter* painter);
    void Resize(int columns, int rows);
    void StepLayout(int step);
    void Say(std::string message);
    void Rebuild();
    void BuildCells();
    void BuildPalette();
    void ShowCell(int x, int y);
    void ShowTexts();
    // The cell's size and the bottom-left cell's centre inside the board, in canvas units.
    float CellSize() const;
    vec2 FirstCellCentre() const;

    Ref<GridPainter> m_painter;
    std::vector<Ref<GameObject>> m_cells;  // index y * ROW + x
    std::vector<Ref<GameObject>> m_kinds;  // by kind value
    bool m_overwriteAsked = false;         // SAVE was pressed once on an existing file
    std::string m_message;
};
