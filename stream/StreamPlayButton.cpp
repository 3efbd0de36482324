/*
 * Fills one menu entry by passing values to the widgets assigned in the scene, skipping those left
 * unassigned. StreamSelectionMenu sets the name and the press handler each time it offers the
 * entry.
 */
#include "stream/StreamPlayButton.h"

#include "platform/core/Reflect.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

MAKEOVER_COMPONENT(StreamPlayButton, Component) {
    type.Field("m_Button", &StreamPlayButton::m_Button)
        .Field("m_NameText", &StreamPlayButton::m_NameText)
        .Field("m_PriceText", &StreamPlayButton::m_PriceText)
        .Field("m_IconImage", &StreamPlayButton::m_IconImage);
}

void StreamPlayButton::NameText(const std::string& value) {
    if (m_NameText) m_NameText->SetText(value);
}

void StreamPlayButton::PriceText(const std::string& value) {
    if (m_PriceText) m_PriceText->SetText(value);
}

void StreamPlayButton::Icon(std::shared_ptr<Sprite> value) {
    if (m_IconImage) m_IconImage->sprite = std::move(value);
}

void StreamPlayButton::AddListener(std::function<void()> OnButtonClick) {
    if (!m_Button) return;
    // Entries are reused from one showing to the next; without this, one press would also run the
    // earlier handlers.
    m_Button->onClick.RemoveAllListeners();
    m_Button->onClick.AddListener([OnButtonClick = std::move(OnButtonClick)] {
        if (OnButtonClick) OnButtonClick();
    });
}
