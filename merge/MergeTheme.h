#pragma once
// The visual of every non-empty merge kind (board/PieceTheme.h): one template each, with the
// kind's picture on its root image renderer and a MergeItemExtras on itself or a child.
#include <memory>
#include <span>

#include "board/PieceTheme.h"
#include "core/ContentEnums.h"

namespace MergeGame {

class MergeTheme : public PieceTheme<MergeTheme, MergeType> {
public:
    std::shared_ptr<Prefab> STONE;
    std::shared_ptr<Prefab> GLOVES;
    std::shared_ptr<Prefab> CLEANER;
    std::shared_ptr<Prefab> BROOM;
    std::shared_ptr<Prefab> VACUME;
    std::shared_ptr<Prefab> BUCKET;
    std::shared_ptr<Prefab> WASHING_MACHINE;
    std::shared_ptr<Prefab> CLOTHES;
    std::shared_ptr<Prefab> WEARDROBE;
    std::shared_ptr<Prefab> CHAIR;
    std::shared_ptr<Prefab> SOFA;
    std::shared_ptr<Prefab> DOUBLE_SOFA;
    std::shared_ptr<Prefab> LAMP;
    std::shared_ptr<Prefab> DRESSER;
    std::shared_ptr<Prefab> FRIDGE;
    std::shared_ptr<Prefab> MONITOR;
    std::shared_ptr<Prefab> WALLART;
    std::shared_ptr<Prefab> WINDOW;

    static std::span<const Slot> Slots();
};

}  // namespace MergeGame
