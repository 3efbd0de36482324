/*
 * Fills one list entry and gates its presses: SetCompleted sets InputActive, which is read when a
 * press arrives, so a completed entry stops calling its handler although the handler stays
 * installed.
 */
#include "ui/UnlockItemButton.h"

#include <algorithm>
#include <cctype>

#include "platform/content/TextTable.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Image.h"

MAKEOVER_COMPONENT(UnlockItemButton, ItemButton) {
    type.Field("m_BottomIconImage", &UnlockItemButton::m_BottomIconImage)
        .Field("HeaderColorUI", &UnlockItemButton::HeaderColorUI)
        .Field("BottomColorUI", &UnlockItemButton::BottomColorUI)
        .Field("InputActive", &UnlockItemButton::InputActive);
}

void UnlockItemButton::AddListener(std::function<void(ItemButton*)> onButtonClick) {
    // Each press tests this Ref before touching the button; a captured bare this could dangle.
    Ref<UnlockItemButton> self(this);
    ItemButton::AddListener([self, onButtonClick](ItemButton* button) {
        if (self && self->InputActive && onButtonClick) onButtonClick(button);
    });
}

void UnlockItemButton::SetHeaderText(const std::string& value) {
    HeaderColorUI.SetText(value, true, false);
}

void UnlockItemButton::SetBottomText(const std::string& value) {
    BottomColorUI.SetText(value, true, false);
}

void UnlockItemButton::SetBottomIcon(std::shared_ptr<Sprite> picture) {
    if (!m_BottomIconImage) return;
    // The null test has to come before the move below, which leaves picture empty and would hide
    // the icon every time.
    m_BottomIconImage->gameObject()->SetActive(picture != nullptr);
    m_BottomIconImage->sprite = std::move(picture);
}

void UnlockItemButton::SetCompleted(bool isCompleted) {
    InputActive = !isCompleted;
    // Going back restores presses and colours only; the bottom text and icon need setting again.
    if (!isCompleted) {
        HeaderColorUI.SetDefaultColor();
        BottomColorUI.SetDefaultColor();
        return;
    }
    HeaderColorUI.SetCompletedColor();
    BottomColorUI.SetCompletedColor();
    BottomColorUI.SetText(Texts::Get("ui.item_done"), false, false);
    // The word takes the whole bar; the candy beside the count would sit on it.
    if (m_BottomIconImage) m_BottomIconImage->gameObject()->SetActive(false);
}
