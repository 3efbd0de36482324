#include "merge/MergeTheme.h"

#include "platform/content/Prefab.h"
#include "platform/core/Reflect.h"
#include "platform/render/SpriteRenderer.h"

using MergeGame::MergeTheme;

MAKEOVER_ASSET(MergeTheme, Asset) {
    type.Field("STONE", &MergeTheme::STONE)
        .Field("GLOVES", &MergeTheme::GLOVES)
        .Field("CLEANER", &MergeTheme::CLEANER)
        .Field("BROOM", &MergeTheme::BROOM)
        .Field("VACUME", &MergeTheme::VACUME)
        .Field("BUCKET", &MergeTheme::BUCKET)
        .Field("WASHING_MACHINE", &MergeTheme::WASHING_MACHINE)
        .Field("CLOTHES", &MergeTheme::CLOTHES)
        .Field("WEARDROBE", &MergeTheme::WEARDROBE)
        .Field("CHAIR", &MergeTheme::CHAIR)
        .Field("SOFA", &MergeTheme::SOFA)
        .Field("DOUBLE_SOFA", &MergeTheme::DOUBLE_SOFA)
        .Field("LAMP", &MergeTheme::LAMP)
        .Field("DRESSER", &MergeTheme::DRESSER)
        .Field("FRIDGE", &MergeTheme::FRIDGE)
        .Field("MONITOR", &MergeTheme::MONITOR)
        .Field("WALLART", &MergeTheme::WALLART)
        .Field("WINDOW", &MergeTheme::WINDOW);
}

namespace MergeGame {

const std::shared_ptr<MergeTheme> MergeTheme::defaultTheme = std::make_shared<MergeTheme>();

std::shared_ptr<Prefab> MergeTheme::FromDotType(MergeType type) const {
    switch (type) {
        case MergeType::STONE:
            return STONE;
        case MergeType::GLOVES:
            return GLOVES;
        case MergeType::CLEANER:
            return CLEANER;
        case MergeType::BROOM:
            return BROOM;
        case MergeType::VACUME:
            return VACUME;
        case MergeType::BUCKET:
            return BUCKET;
        case MergeType::WASHING_MACHINE:
            return WASHING_MACHINE;
        case MergeType::CLOTHES:
            return CLOTHES;
        case MergeType::WEARDROBE:
            return WEARDROBE;
        case MergeType::CHAIR:
            return CHAIR;
        case MergeType::SOFA:
            return SOFA;
        case MergeType::DOUBLE_SOFA:
            return DOUBLE_SOFA;
        case MergeType::LAMP:
            return LAMP;
        case MergeType::DRESSER:
            return DRESSER;
        case MergeType::FRIDGE:
            return FRIDGE;
        case MergeType::MONITOR:
            return MONITOR;
        case MergeType::WALLART:
            return WALLART;
        case MergeType::WINDOW:
            return WINDOW;
        default:
            return nullptr;
    }
}

std::shared_ptr<Sprite> MergeTheme::GetSpriteForType(MergeType type) const {
    std::shared_ptr<Prefab> prefab = FromDotType(type);
    GameObject* root = prefab ? prefab->root() : nullptr;
    auto* renderer = root ? root->GetComponent<SpriteRenderer>() : nullptr;
    return renderer ? renderer->sprite : nullptr;
}

}  // namespace MergeGame
