/*
 * Registers enabled canvases with the UI system and fits a screen-space root's rectangle to the
 * screen. FitToScreen first settles the scale, then sets anchors, pivot, scale, rotation, size and
 * position to match. Each of these is compared first and written only when it differs, so an
 * unchanged screen need not touch the transform every frame.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

RectTransform* Canvas::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

// Looks at ancestors only, and disabled canvases do not count: disabling the outer canvas can make
// an inner one the root.
bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent()) {
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return false;
    }
    return true;
}

void Canvas::FitToScreen(vec2 screen) {
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    bool screenRoot = renderMode == CanvasRenderMode::ScreenSpace && isRootCanvas();
    // Set before the early return, so a canvas that stops being a screen root falls back to 1 and
    // keeps no old scale.
    m_scaleFactor = screenRoot && scaler && scaler->enabled() ? scaler->ScaleFor(screen) : 1.0f;
    if (!screenRoot) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    // The canvas's own world space is screen pixels: its rectangle spans the screen at that scale.
    if (rt->anchorMin() != vec2(0.5f) || rt->anchorMax() != vec2(0.5f))
        rt->SetAnchors(vec2(0.5f), vec2(0.5f));
    if (rt->pivot() != vec2(0.5f)) rt->SetPivot(vec2(0.5f));
    vec3 scale(m_scaleFactor, m_scaleFactor, 1);
    if (rt->localScale() != scale) rt->SetLocalScale(scale);
    if (rt->localRotation() != quat(1, 0, 0, 0)) rt->SetLocalRotation(quat(1, 0, 0, 0));
    // The size is in canvas units: a 1080 by 2400 screen at scale 1.5 gives 720 by 1600, which the
    // local scale turns back into pixels.
    vec2 size = screen / m_scaleFactor;
    if (rt->sizeDelta() != size) rt->SetSizeDelta(size);
    if (rt->anchoredPosition() != screen * 0.5f || rt->localPosition().z != 0) {
        rt->SetLocalPosition(vec3(screen * 0.5f, 0));
        rt->SetAnchoredPosition(screen * 0.5f);
    }
}

void Canvas::OnEnable() {
    UiSystem::Get().AddCanvas(this);
}

// Unlike OnEnable, this copes with there being no UI system.
void Canvas::OnDisable() {
    if (UiSystem* ui = UiSystem::Find()) ui->RemoveCanvas(this);
}

MAKEOVER_ENUM(CanvasRenderMode, {"ScreenSpace", CanvasRenderMode::ScreenSpace},
              {"WorldSpace", CanvasRenderMode::WorldSpace});
MAKEOVER_COMPONENT(Canvas, Component) {
    type.Field("renderMode", &Canvas::renderMode);
    type.Field("sortingOrder", &Canvas::sortingOrder);
}
