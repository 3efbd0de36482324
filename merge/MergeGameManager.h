#pragma once
// The merge puzzle's manager as the board and its pieces see it: the theme, the tier break
// images, the camera and the dragged image, the input gate, the hint switch and the two layout
// events. Its run of a puzzle (goal,
// board slide, saving, hints) lives with it; until it is placed in the scene, Instance is none and
// the steps that need it do nothing.
#include <memory>
#include <vector>

#include "core/ContentEnums.h"
#include "merge/GridData.h"
#include "merge/MergeLevelData.h"
#include "merge/MergeTheme.h"
#include "platform/core/Core.h"

class Camera;
class Sprite;
class SpriteRenderer;

namespace MergeGame {

class MergeGameManager : public Component {
public:
    static inline Ref<MergeGameManager> Instance;

    Ref<Camera> RenderCam;  // shows the board; the dragged image follows the pointer through it
    std::shared_ptr<MergeTheme> selectedTheme = MergeTheme::defaultTheme;
    Ref<SpriteRenderer> CurrentMergeItemIndicator;         // the floating image of the dragged piece
    std::vector<std::shared_ptr<Sprite>> ParticleSprites;  // [0]: stone fragments
    bool seizeInput = false;
    bool stopTutorial = false;

    Event<const MergeEditor::MergeLevelData&> OnMatchGridInitialised;
    Event<const GridData&> OnMatchGridResumed;

    void Awake() override {
        if (!Instance) Instance = this;
    }
    void OnDestroy() override {
        if (Instance.Get() == this) Instance = nullptr;
    }

    // The break picture of a kind: the stone's fragments, none for every other kind.
    std::shared_ptr<Sprite> GetSpriteOfType(MergeType type) const {
        if (type == MergeType::STONE && !ParticleSprites.empty()) return ParticleSprites[0];
        return nullptr;
    }
};

}  // namespace MergeGame
