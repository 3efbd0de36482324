#include "candy/DotExtras.h"

#include "platform/core/Reflect.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderTweens.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

namespace Dazzlet {

MAKEOVER_COMPONENT(DotExtras, Component) {
    type.Field("MainSprite", &DotExtras::MainSprite)
        .Field("outLine", &DotExtras::outLine)
        .Optional()  // obstacles are never selected, so have no outline or glow
        .Field("Glow", &DotExtras::Glow)
        .Optional()
        .Field("color", &DotExtras::color);
}

// Taken at creation as well, so a dim ordered in the frame the visual appears already has its
// rest scale (the template's scale then, as at start).
void DotExtras::Awake() {
    InitialScale = transform()->localScale();
}

void DotExtras::Start() {
    InitialScale = transform()->localScale();
}

void DotExtras::OnDisable() {
    KillTweens();
}

void DotExtras::OnDestroy() {
    KillTweens();
}

void DotExtras::KillTweens() {
    Tweens::Kill(transform());
    if (MainSprite) Tweens::Kill(MainSprite.Get());
}

void DotExtras::SetOutline(bool state) {
    if (outLine) outLine->SetActive(state);
    if (Glow) {
        Glow->gameObject()->SetActive(state);
        if (state) Glow->Play();
    }
}

void DotExtras::Shrink() {
    ScaleTo(transform(), InitialScale * 0.9f, 0.25f);
}

void DotExtras::UnShrink() {
    ScaleTo(transform(), InitialScale, 0.25f);
}

void DotExtras::Disable() {
    Shrink();
    if (MainSprite) FadeTo(MainSprite.Get(), 0.5f, 0.25f);
}

void DotExtras::Enable() {
    if (MainSprite) FadeTo(MainSprite.Get(), 1, 0.25f);
    UnShrink();
}

}  // namespace Dazzlet
