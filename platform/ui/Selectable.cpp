/*
 * Turns pointer and lifecycle callbacks into the look of a control. The callbacks store whether
 * the pointer is down and whether it is over the object, then call ApplyLook, which works out the
 * state afresh and touches the tint or the scale only when something changed. That makes it cheap
 * enough to run each frame from LateUpdate.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::InteractableAt(gameObject());
}

void Selectable::SetInteractable(bool value) {
    interactable = value;
    ApplyLook();
}

Graphic* Selectable::Target() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::OnPointerPress(PointerEventData&) {
    m_pressed = true;
    ApplyLook();
}

void Selectable::OnPointerRelease(PointerEventData&) {
    m_pressed = false;
    ApplyLook();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    m_hovered = true;
    ApplyLook();
}

void Selectable::OnPointerLeave(PointerEventData&) {
    m_hovered = false;
    ApplyLook();
}

void Selectable::Awake() {
    if (transition == SelectableTransition::ColorTint) {
        if (Graphic* g = Target()) g->SetTint(normalColor);
    }
}

void Selectable::OnEnable() {
    ApplyLook();
}

void Selectable::OnDisable() {
    // A control disabled while held may get no release, and would come back looking pressed.
    m_pressed = false;
    m_hovered = false;
    ApplyLook();
}

// Canvas groups change without telling anyone; look again once a frame.
void Selectable::LateUpdate() {
    ApplyLook();
}

void Selectable::ApplyLook() {
    // 2 is disabled, 1 pressed, 0 normal; disabled wins over a held pointer.
    int state = !IsInteractable() ? 2 : isPressed() ? 1 : 0;
    bool pressedLook = state == 1 && isActiveAndEnabled();
    if (transition == SelectableTransition::Scale && pressedLook != m_scaled && pressedScale > 0) {
        // Relative, so that a scale tween running on the button keeps its share.
        float f = pressedLook ? pressedScale : 1.0f / pressedScale;
        // m_scaled lets each factor in once per change: 0.95 on press, then 1/0.95 on release,
        // which brings the scale back to where it was.
        transform()->SetLocalScale(transform()->localScale() * vec3(f, f, 1));
        m_scaled = pressedLook;
    }
    // m_lookState starts at -1, which matches no state, so the first call gets past this and sets
    // the tint.
    if (state == m_lookState) return;
    m_lookState = state;
    if (transition != SelectableTransition::ColorTint) return;
    Graphic* g = Target();
    if (!g) return;
    g->SetTint(state == 2 ? disabledColor : state == 1 ? pressedColor : normalColor);
}

MAKEOVER_ENUM(SelectableTransition, {"None", SelectableTransition::None},
              {"ColorTint", SelectableTransition::ColorTint}, {"Scale", SelectableTransition::Scale});

MAKEOVER_COMPONENT(Selectable, Component) {
    type.Field("interactable", &Selectable::interactable);
    type.Field("transition", &Selectable::transition);
    type.Field("targetGraphic", &Selectable::targetGraphic).Optional();
    type.Field("normalColor", &Selectable::normalColor);
    type.Field("pressedColor", &Selectable::pressedColor);
    type.Field("disabledColor", &Selectable::disabledColor);
    type.Field("pressedScale", &Selectable::pressedScale);
}
