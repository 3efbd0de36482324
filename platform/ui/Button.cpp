/*
 * Sends pointer clicks and scripted presses through one check, so a disabled or non-interactable
 * button ignores both.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke(gameObject());
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Describe(TypeBuilder<Button>& type) {
    // Content uses the event's name, but what is bound is the list that onClick points to.
    type.Field("onClick", &Button::m_onClickCalls);
}

MAKEOVER_COMPONENT(Button, Selectable) {
    Button::Describe(type);
    type.Method("Press", &Button::Press);
}
