#pragma once
// The visual template of every non-empty candy kind, chosen per scene (board/PieceTheme.h).
#include <memory>
#include <span>

#include "board/PieceTheme.h"
#include "core/ContentEnums.h"

namespace Dazzlet {

class DotsTheme : public PieceTheme<DotsTheme, DotType> {
public:
    std::shared_ptr<Prefab> BLUE_CANDY;
    std::shared_ptr<Prefab> ORANGE_CANDY;
    std::shared_ptr<Prefab> GREEN_CANDY;
    std::shared_ptr<Prefab> PINK_CANDY;
    std::shared_ptr<Prefab> PURPLE_CANDY;
    std::shared_ptr<Prefab> RED_CANDY;
    std::shared_ptr<Prefab> BREAKABLE;
    std::shared_ptr<Prefab> PIGGY;
    std::shared_ptr<Prefab> STONE;

    static std::span<const Slot> Slots();
};

}  // namespace Dazzlet
