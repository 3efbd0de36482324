#pragma once
// The parts of a kind's visual that react to selection: main picture, outline and glow.
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class ParticleSystem;
class SpriteRenderer;

namespace Dazzlet {

class DotExtras : public Component {
public:
    Ref<SpriteRenderer> MainSprite;
    Ref<GameObject> outLine;
    Ref<ParticleSystem> Glow;
    Color color = Color::White();
    vec3 InitialScale{1, 1, 1};

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    Color GetColor() const { return color; }
    void SetOutline(bool state);
    void Shrink();
    void UnShrink();
    void Disable();
    void Enable();

private:
    void KillTweens();
};

}  // namespace Dazzlet
