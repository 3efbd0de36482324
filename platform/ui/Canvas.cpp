#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

RectTransform* Canvas::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent()) {
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return false;
    }
    return true;
}

void Canvas::FitToScreen(vec2 screen) {
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    bool screenRoot = renderMode == CanvasRenderMode::ScreenSpace && isRootCanvas();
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

void Canvas::OnDisable() {
    if (UiSystem* ui = UiSystem::Find()) ui->RemoveCanvas(this);
}

float CanvasScaler::ScaleFor(vec2 screen) const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return constantScaleFactor;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    float w = std::log2(screen.x / referenceResolution.x);
    float h = std::log2(screen.y / referenceResolution.y);
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(w + (h - w) * m);
}

namespace {
// Walks the groups from the object up; `fn` returns false to stop early.
template <class F>
void ForEachGroup(const GameObject* object, F fn) {
    for (const GameObject* g = object; g;) {
        bool stop = false;
        for (CanvasGroup* group : g->GetComponents<CanvasGroup>()) {
            if (!group->enabled()) continue;
            if (!fn(*group)) return;
            if (group->ignoreParentGroups) stop = true;
        }
        if (stop) return;
        Transform* p = g->transform()->parent();
        g = p ? p->gameObject() : nullptr;
    }
}
}  // namespace

float CanvasGroup::AlphaOf(const GameObject* object) {
    float a = 1;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        a *= g.alpha;
        return true;
    });
    return a;
}

bool CanvasGroup::InteractableAt(const GameObject* object) {
    bool ok = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return ok = g.interactable; });
    return ok;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject* object) {
    bool ok = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return ok = g.blocksRaycasts; });
    return ok;
}

MAKEOVER_ENUM(CanvasRenderMode, {"ScreenSpace", CanvasRenderMode::ScreenSpace},
              {"WorldSpace", CanvasRenderMode::WorldSpace});
MAKEOVER_ENUM(CanvasScaleMode, {"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
              {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize});

MAKEOVER_COMPONENT(Canvas, Component) {
    type.Field("renderMode", &Canvas::renderMode);
    type.Field("sortingOrder", &Canvas::sortingOrder);
}
MAKEOVER_COMPONENT(CanvasScaler, Component) {
    type.Field("scaleMode", &CanvasScaler::scaleMode);
    type.Field("constantScaleFactor", &CanvasScaler::constantScaleFactor);
    type.Field("referenceResolution", &CanvasScaler::referenceResolution);
    type.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    type.Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);
}
MAKEOVER_COMPONENT(CanvasGroup, Component) {
    type.Field("alpha", &CanvasGroup::alpha);
    type.Field("interactable", &CanvasGroup::interactable);
    type.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    type.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}
