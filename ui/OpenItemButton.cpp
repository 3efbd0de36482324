/*
 * Shows or hides a shortcut button, with a short fade and scale-up when it appears. IsActive is
 * the permission to appear, apart from whether the object is active now, so Hide leaves the
 * permission in place.
 */
#include "ui/OpenItemButton.h"

#include "platform/core/Reflect.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTweens.h"

MAKEOVER_COMPONENT(OpenItemButton, ItemButton) {
    type.Field("IsActive", &OpenItemButton::IsActive)
        .Method("Hide", &OpenItemButton::Hide)
        .Method("SetActive", static_cast<void (OpenItemButton::*)()>(&OpenItemButton::SetActive));
}

void OpenItemButton::FindCanvasGroup() {
    if (!m_CanvasGroup) m_CanvasGroup = GetComponent<CanvasGroup>();
}

void OpenItemButton::AddListener(std::function<void(ItemButton*)> onButtonClick) {
    FindCanvasGroup();
    ItemButton::AddListener(std::move(onButtonClick));
}

void OpenItemButton::Hide() {
    gameObject()->SetActive(false);
}

// Acts as a toggle: a visible button is hidden by a second call. Alpha and scale are zeroed at
// once, so the button stays unseen through its delay; with deltaTime 0.2 it fades in from 0.2 to
// 0.3 and grows from 0.2 to 0.5.
void OpenItemButton::Show(float deltaTime) {
    if (gameObject()->activeInHierarchy() || !IsActive) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    FindCanvasGroup();
    if (m_CanvasGroup) {
        m_CanvasGroup->alpha = 0;
        FadeTo(m_CanvasGroup.Get(), 1, 0.1f).SetDelay(deltaTime);
    }
    transform()->SetLocalScale(vec3(0));
    ScaleTo(transform(), 1.0f, 0.3f).SetEase(Ease::OutBack).SetDelay(deltaTime);
}
