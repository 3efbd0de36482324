#pragma once
// The visual of every non-empty merge kind: one template each, with the kind's picture on its
// root image renderer and a MergeItemExtras on itself or a child.
#include <memory>

#include "core/ContentEnums.h"
#include "platform/core/Asset.h"

class Prefab;
class Sprite;

namespace MergeGame {

class MergeTheme : public Asset {
public:
    // Empty; what the puzzle points at until the scene's theme is applied.
    static const std::shared_ptr<MergeTheme> defaultTheme;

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

    // None for EMPTY and for values outside the enumeration.
    std::shared_ptr<Prefab> FromDotType(MergeType type) const;
    // The picture on the root image renderer of that kind's template, or none.
    std::shared_ptr<Sprite> GetSpriteForType(MergeType type) const;
};

}  // namespace MergeGame
