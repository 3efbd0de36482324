/*
 * Maps piece kinds to prefabs and, through a prefab's root, to the sprite it draws. A shared
 * default theme is built during static initialisation, so code that copies defaultTheme afterwards
 * gets a real object whose fields are still empty. The sprite lookup builds on the prefab lookup,
 * and both answer null when there is nothing to give.
 */
#include "candy/DotsTheme.h"

#include "platform/content/Prefab.h"
#include "platform/core/Reflect.h"
#include "platform/render/SpriteRenderer.h"

namespace Dazzlet {

MAKEOVER_ASSET(DotsTheme, Asset) {
    type.Field("BLUE_CANDY", &DotsTheme::BLUE_CANDY)
        .Field("ORANGE_CANDY", &DotsTheme::ORANGE_CANDY)
        .Field("GREEN_CANDY", &DotsTheme::GREEN_CANDY)
        .Field("PINK_CANDY", &DotsTheme::PINK_CANDY)
        .Field("PURPLE_CANDY", &DotsTheme::PURPLE_CANDY)
        .Field("RED_CANDY", &DotsTheme::RED_CANDY)
        .Field("BREAKABLE", &DotsTheme::BREAKABLE)
        .Field("PIGGY", &DotsTheme::PIGGY)
        .Field("STONE", &DotsTheme::STONE);
}

namespace {
// The flag exists so that its initialiser runs Init at load. The default constructor of shared_ptr
// is constexpr, so defaultTheme is already null by then and is not reset afterwards.
[[maybe_unused]] const bool defaultThemeMade = [] {
    DotsTheme::Init();
    return true;
}();
}  // namespace

// Replaces the pointer, not the object: holders of an earlier default keep that one.
void DotsTheme::Init() {
    defaultTheme = std::make_shared<DotsTheme>();
}

std::shared_ptr<Prefab> DotsTheme::FromDotType(DotType type) const {
    switch (type) {
        case DotType::BLUE:
            return BLUE_CANDY;
        case DotType::GREEN:
            return GREEN_CANDY;
        case DotType::ORANGE:
            return ORANGE_CANDY;
        case DotType::PINK:
            return PINK_CANDY;
        case DotType::PURPLE:
            return PURPLE_CANDY;
        case DotType::RED:
            return RED_CANDY;
        case DotType::BREAKABLE:
            return BREAKABLE;
        case DotType::PIGGY:
            return PIGGY;
        case DotType::STONE:
            return STONE;
        default:
            return nullptr;
    }
}

std::shared_ptr<Sprite> DotsTheme::GetSpriteForType(DotType type) const {
    std::shared_ptr<Prefab> prefab = FromDotType(type);
    if (!prefab || !prefab->root()) return nullptr;
    auto* image = prefab->root()->GetComponent<SpriteRenderer>();
    return image ? image->sprite : nullptr;
}

}  // namespace Dazzlet
