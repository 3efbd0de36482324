#pragma once
// A level painter: a ROW x COL array of painted cells around the painter's object, listed in the
// order of a layout (index y * ROW + x, y from the bottom), loaded from and saved to a layout file
// under content/. This base holds what does not depend on the puzzle; GridPainterOf<> holds the
// cells, and each puzzle's GridBoard names its kind, cell and layout.
//
// LoadLevel keeps the painter as it is (ROW, COL, SIZE, cellType, levelName, SavePath, LevelToLoad)
// and replaces the cells only: each takes the kind of its layout entry and its place from the
// painter. Open, the authoring tool's load, takes ROW and COL from the file first.
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Asset;
class Sprite;

class GridPainter : public Component {
public:
    int ROW = 0;  // cells across
    int COL = 0;  // cells upwards
    float SIZE = 0.5f;
    std::string levelName;      // the layout's name inside SavePath, without ".json"
    std::string SavePath;       // the folder under content/ that layouts go to
    uint32_t Seed = 0;          // the layout's refill seed, written back when not 0
    bool ClosedChains = false;  // the layout lets chains close, written back when set
    int Target = 0;             // the layout's difficulty target, written back when set
    bool LockInspector = false;
    std::string LockMessage;

    // A fresh ROW x COL array of EMPTY cells; clears levelName, LevelToLoad and LockInspector.
    virtual void Init() = 0;
    // Gives cell (x, y) the painted kind; outside the array nothing happens.
    virtual void Paint(int x, int y) = 0;
    // A new size keeping the kinds of the cells both sizes have; the rest start EMPTY.
    virtual void Resize(int row, int col) = 0;

    // ---- kinds by their numeric value, 0 (EMPTY) up to KindCount() - 1 ----
    virtual int KindCount() const = 0;
    virtual std::string KindName(int kind) const = 0;
    virtual int PaintKind() const = 0;
    virtual void SetPaintKind(int kind) = 0;
    // The kind of cell (x, y), -1 outside the array.
    virtual int KindAt(int x, int y) const = 0;
    virtual Color KindColor(int kind) const = 0;
    // The kind's picture in the game, if it has one.
    virtual std::shared_ptr<Sprite> KindPicture(int /*kind*/) const { return nullptr; }
    // One character for the picture in a saved file's comment, and what they stand for.
    virtual char KindLetter(int kind) const = 0;
    virtual std::string Legend() const = 0;
    // "candy" or "merge", for messages and the authoring tool.
    virtual std::string PuzzleName() const = 0;

    // SavePath/levelName: the layout's asset id.
    std::string LayoutId() const;
    // Why `name` cannot be a layout name in SavePath (it would leave content/, or is empty);
    // empty when it can.
    std::string NameProblem(const std::string& name) const;
    // Whether content/<LayoutId()>.json exists.
    bool LayoutExists() const;
    // The names of this puzzle's layouts in content/<SavePath>/, sorted.
    std::vector<std::string> LayoutNames() const;

    // Loads content/<SavePath>/<name>.json into the painter: ROW and COL from the file, then
    // LoadLevel; levelName becomes `name`. False with `error` (naming the file) and the painter
    // untouched when the name is unsafe or the file is missing or not this puzzle's layout.
    bool Open(const std::string& name, std::string& error);
    // Writes the cells as content/<LayoutId()>.json in the layout format the game reads. Refuses a
    // name that would leave content/ and, unless `overwrite`, an existing file; `error` says why.
    bool Save(bool overwrite, std::string& error) const;

protected:
    virtual std::type_index LayoutType() const = 0;
    // Lays out a loaded layout of LayoutType(): ROW and COL from it, then LoadLevel.
    virtual void OpenLayout(const std::shared_ptr<Asset>& layout) = 0;
    // The JSON entry of cell (x, y) (one line), as GenerateTypes lists it.
    virtual std::string CellJson(int x, int y) const = 0;

    // The painter's place of cell (x, y).
    vec3 CellPosition(int x, int y) const;

private:
    std::string LayoutText() const;
};
