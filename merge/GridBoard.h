#pragma once
// The merge board's level painter: the shared painter over merge kinds, cells and layouts, with
// the theme that gives the authoring tool its pictures.
#include <memory>
#include <string>

#include "merge/Cell.h"
#include "merge/MergeLevelData.h"
#include "merge/MergeTheme.h"
#include "painter/GridPainterOf.h"

namespace MergeEditor {

class GridBoard : public GridPainterOf<MergeType, Cell, MergeLevelData> {
public:
    std::shared_ptr<MergeGame::MergeTheme> theme;  // pictures of the kinds; none draws colours only

    GridBoard() { SavePath = "levels/merge"; }

    std::shared_ptr<Sprite> KindPicture(int kind) const override;
    char KindLetter(int kind) const override;
    std::string Legend() const override;
    std::string PuzzleName() const override { return "merge"; }
};

}  // namespace MergeEditor
