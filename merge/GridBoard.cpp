/*
 * Supplies what the shared painter needs to show merge kinds: a picture, a letter and a legend
 * line. Legend takes its letters from KindLetter, so the two stay in step.
 */
#include "merge/GridBoard.h"

#include <cctype>

#include "platform/core/Reflect.h"

// Named in full: the candy board has a painter of the same short name.
MAKEOVER_COMPONENT(MergeEditor::GridBoard, GridPainter) {
    type.Field("cellType", &MergeEditor::GridBoard::cellType)
        .Field("LevelToLoad", &MergeEditor::GridBoard::LevelToLoad)
        .Field("theme", &MergeEditor::GridBoard::theme);
}

namespace MergeEditor {

std::shared_ptr<Sprite> GridBoard::KindPicture(int kind) const {
    return theme ? theme->GetSpriteForType(static_cast<MergeType>(kind)) : nullptr;
}

// Letters count up from GLOVES, so GLOVES gives A and the next kind B. This relies on GLOVES being
// the first kind after STONE. Values outside the known kinds give a question mark.
char GridBoard::KindLetter(int kind) const {
    if (kind == static_cast<int>(MergeType::EMPTY)) return '.';
    if (kind == static_cast<int>(MergeType::STONE)) return '#';
    // The items by kind value, GLOVES as A.
    if (kind > static_cast<int>(MergeType::STONE) && kind < KindCount())
        return static_cast<char>('A' + kind - static_cast<int>(MergeType::GLOVES));
    return '?';
}

std::string GridBoard::Legend() const {
    std::string legend = "# stone, . empty";
    for (int kind = static_cast<int>(MergeType::GLOVES); kind < KindCount(); ++kind) {
        std::string name = KindName(kind);
        for (char& c : name)
            c = c == '_' ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // The name has been made readable by now: a kind called TWO_WORDS would be listed as "two
        // words".
        legend += std::string(", ") + KindLetter(kind) + " " + name;
    }
    return legend;
}

}  // namespace MergeEditor
