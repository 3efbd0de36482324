#include "candy/MatchGameManager.h"

#include "platform/core/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"

namespace Dazzlet {

MAKEOVER_COMPONENT(MatchGameManager, Component) {
    type.Field("RenderCam", &MatchGameManager::RenderCam)
        .Field("selectedTheme", &MatchGameManager::selectedTheme)
        .Field("ParticleSprites", &MatchGameManager::ParticleSprites);
}

void MatchGameManager::Awake() {
    if (!Instance) Instance = this;
}

void MatchGameManager::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

std::shared_ptr<Sprite> MatchGameManager::GetSpriteOfType(DotType type) const {
    int index = -1;
    switch (type) {
        case DotType::BLUE:
            index = 0;
            break;
        case DotType::GREEN:
            index = 1;
            break;
        case DotType::ORANGE:
            index = 2;
            break;
        case DotType::PINK:
            index = 3;
            break;
        case DotType::PURPLE:
            index = 4;
            break;
        case DotType::RED:
            index = 5;
            break;
        case DotType::PIGGY:
            index = 6;
            break;
        case DotType::BREAKABLE:
            index = 7;
            break;
        default:
            return nullptr;
    }
    if (index >= static_cast<int>(ParticleSprites.size())) return nullptr;
    return ParticleSprites[static_cast<size_t>(index)];
}

DotType MatchGameManager::GetReasonableDotType() const {
    // A piece still moving when the refill emptied the list spawns later: give it any candy colour
    // rather than nothing.
    if (SpawnableDotTypes.empty()) return static_cast<DotType>(Random::Range(1, 7));
    return SpawnableDotTypes[static_cast<size_t>(
        Random::Range(0, static_cast<int>(SpawnableDotTypes.size())))];
}

}  // namespace Dazzlet
