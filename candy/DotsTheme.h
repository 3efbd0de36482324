#pragma once
// The visual template of every non-empty piece kind, chosen per scene.
#include <memory>

#include "core/ContentEnums.h"
#include "platform/core/Asset.h"

class Prefab;
class Sprite;

namespace Dazzlet {

class DotsTheme : public Asset {
public:
    // Empty until a scene's theme is applied; made when the program loads.
    static inline std::shared_ptr<DotsTheme> defaultTheme;
    static void Init();

    std::shared_ptr<Prefab> BLUE_CANDY;
    std::shared_ptr<Prefab> ORANGE_CANDY;
    std::shared_ptr<Prefab> GREEN_CANDY;
    std::shared_ptr<Prefab> PINK_CANDY;
    std::shared_ptr<Prefab> PURPLE_CANDY;
    std::shared_ptr<Prefab> RED_CANDY;
    std::shared_ptr<Prefab> BREAKABLE;
    std::shared_ptr<Prefab> PIGGY;
    std::shared_ptr<Prefab> STONE;

    // None for EMPTY and values outside the enumeration.
    std::shared_ptr<Prefab> FromDotType(DotType type) const;
    // The picture of the template's root image renderer.
    std::shared_ptr<Sprite> GetSpriteForType(DotType type) const;
};

}  // namespace Dazzlet
