#pragma once
// The candy puzzle's manager, as far as the board and its pieces reach into it: the theme, the input
// lock, the spawnable kinds, the break-particle pictures and the event that lays out a board. The
// puzzle flow (goal, coins, board slides) builds on these.
#include <memory>
#include <vector>

#include "candy/DotsTheme.h"
#include "candy/M3LevelData.h"
#include "core/ContentEnums.h"
#include "platform/core/Core.h"

class Camera;
class Sprite;

namespace Dazzlet {

class MatchGameManager : public Component {
public:
    static inline Ref<MatchGameManager> Instance;

    Ref<Camera> RenderCam;  // shows the board; the chain line follows the pointer through it
    std::shared_ptr<DotsTheme> selectedTheme = DotsTheme::defaultTheme;
    bool seizeInput = false;
    // Break-particle picture per kind: the six colours, then PIGGY, then BREAKABLE.
    std::vector<std::shared_ptr<Sprite>> ParticleSprites;
    std::vector<DotType> SpawnableDotTypes;
    Event<std::shared_ptr<Match3Editor::M3LevelData>> OnMatchGridInitialised;
    bool stopTutorial = false;

    void Awake() override;
    void OnDestroy() override;

    // None for EMPTY, STONE and kinds without a picture.
    std::shared_ptr<Sprite> GetSpriteOfType(DotType type) const;
    // A kind from the refill's list; a random candy colour when the list is empty.
    DotType GetReasonableDotType() const;
};

}  // namespace Dazzlet
