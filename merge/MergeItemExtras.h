#pragma once
// The parts of one kind's visual that a piece drives: its image, outline and glow, and its
// resting scale for the dim-and-restore of a drag.
#include <memory>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class ParticleSystem;
class Sprite;
class SpriteRenderer;

namespace MergeGame {

class MergeItemExtras : public Component {
public:
    Ref<SpriteRenderer> MainSprite;
    Ref<GameObject> outLine;
    Ref<ParticleSystem> Glow;
    Color color = Color::White();
    vec3 InitialScale{1};

    Color GetColor() const { return color; }
    std::shared_ptr<Sprite> GetSprite() const;
    void SetOutline(bool state);
    // The moving piece is drawn above its neighbours.
    void IncreamentSortingOrder();
    void DecreamentSortingOrder();
    void Shrink();
    void UnShrink();
    void SetInvisible();
    void SetVisible();
    // Dimmed while a drag of another kind runs.
    void Disable();
    void Enable();

    void OnDisable() override;
    void OnDestroy() override;

private:
    void KillTweens();
};

}  // namespace MergeGame
