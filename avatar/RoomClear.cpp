/*
 * Turns the holder's cleaning signal into a chain of tweens. Start subscribes and hides the
 * canvas, and OnDisable unsubscribes. On the signal the image fades in and slides from left to
 * right while the material's ratio rises; the end of the slide starts a fade-out, whose end
 * deactivates the holder's object.
 */
#include "avatar/RoomClear.h"

#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderTweens.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

MAKEOVER_COMPONENT(RoomClear, Component) {
    type.Field("ItemHolder", &RoomClear::ItemHolder)
        .Field("m_wipeMaterial", &RoomClear::m_wipeMaterial)
        .Field("m_wipeCanvas", &RoomClear::m_wipeCanvas)
        .Field("m_wipeImage", &RoomClear::m_wipeImage)
        .Field("m_wipeParticle", &RoomClear::m_wipeParticle);
}

void RoomClear::Start() {
    if (ItemHolder) ItemHolder->OnItemClear.Subscribe(this, &RoomClear::OnItemClear);
    if (m_wipeCanvas) m_wipeCanvas->SetActive(false);
}

void RoomClear::OnDisable() {
    if (ItemHolder) ItemHolder->OnItemClear.Unsubscribe(this, &RoomClear::OnItemClear);
}

// The material is the shared asset: the next run starts the wipe from here.
void RoomClear::OnDestroy() {
    if (m_wipeMaterial) m_wipeMaterial->SetFloat("_Ratio", -0.3f);
}

float RoomClear::HalfScreenWidth() const {
    // Anchored positions are canvas units; a scaled canvas is narrower or wider than the pixels.
    const Canvas* canvas = m_wipeImage ? m_wipeImage->canvas() : nullptr;
    // Falls back to 1, plain pixels, without a canvas or a positive scale. A width of 1081 at
    // scale 2 gives 270.25: the fraction is kept.
    const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
    return static_cast<float>(Screen::width) / scale / 2.0f;
}

// Here deltaTime is the delay before the wipe. With duration 2 and deltaTime 0.5, the image is
// opaque at 0.7, the slide ends at 2.5 and the dirt goes at 2.8.
void RoomClear::OnItemClear(float duration, float deltaTime) {
    Log::Debug("OnItemClear");
    if (!m_wipeImage) return;
    Image* wipe = m_wipeImage.Get();
    auto* rect = dynamic_cast<RectTransform*>(wipe->transform());
    const float half = HalfScreenWidth();
    // Placed before the canvas is shown, so the image does not appear where the last wipe left it.
    if (rect) rect->SetAnchoredPosition({-half, 0});
    if (m_wipeCanvas) m_wipeCanvas->SetActive(true);
    wipe->SetAlpha(0);

    Ref<RoomClear> self(this);
    if (m_wipeMaterial) {
        // The particle hangs on this tween's start, so without a wipe material it does not play.
        FloatTo(m_wipeMaterial, "_Ratio", 1, duration).SetDelay(deltaTime).OnStart([self] {
            if (self && self->m_wipeParticle) self->m_wipeParticle->Play();
        });
    }
    FadeTo(wipe, 1, 0.2f).SetDelay(deltaTime);
    if (!rect) return;
    AnchorPosXTo(rect, half, duration).SetDelay(deltaTime).OnComplete([self, wipe] {
        FadeTo(wipe, 0, 0.3f).OnComplete([self] {
            if (self && self->ItemHolder) self->ItemHolder->gameObject()->SetActive(false);
        });
    });
}
