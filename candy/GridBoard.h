#pragma once
// The candy board's level painter: the shared painter over candy kinds, cells and layouts, with
// the theme that gives the authoring tool its pictures.
#include <memory>
#include <string>

#include "candy/DotsTheme.h"
#include "candy/M3LevelData.h"
#include "painter/GridPainterOf.h"

namespace Match3Editor {

class GridBoard : public GridPainterOf<DotType, Cell, M3LevelData> {
public:
    std::shared_ptr<Dazzlet::DotsTheme> theme;  // pictures of the kinds; none draws colours only

    GridBoard() { SavePath = "levels/candy"; }

    std::shared_ptr<Sprite> KindPicture(int kind) const override;
    char KindLetter(int kind) const override;
    std::string Legend() const override;
    std::string PuzzleName() const override { return "candy"; }
};

}  // namespace Match3Editor
