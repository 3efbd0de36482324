#include "candy/GridBoard.h"

#include "platform/core/Reflect.h"

// Registered by its full name: the merge puzzle has a painter of the same short name.
MAKEOVER_COMPONENT(Match3Editor::GridBoard, GridPainter) {
    type.Field("cellType", &Match3Editor::GridBoard::cellType)
        .Field("LevelToLoad", &Match3Editor::GridBoard::LevelToLoad)
        .Field("theme", &Match3Editor::GridBoard::theme);
}

namespace Match3Editor {

std::shared_ptr<Sprite> GridBoard::KindPicture(int kind) const {
    return theme ? theme->GetSpriteForType(static_cast<DotType>(kind)) : nullptr;
}

char GridBoard::KindLetter(int kind) const {
    // The letters of the authored layouts' pictures.
    static const char kLetters[] = ".BGOKPRX$#";
    return kind >= 0 && kind < static_cast<int>(sizeof kLetters - 1) ? kLetters[kind] : '?';
}

std::string GridBoard::Legend() const {
    return "B G O K(pink) P(purple) R candies, X breakable, $ piggy, # stone, . a random piece";
}

}  // namespace Match3Editor
