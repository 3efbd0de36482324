/*
 * Binds one item slot's two buttons to a single handler and keeps the price and mark given to the
 * slot. SetPrice decides whether the coin button is there at all. ShowBuy reads the price SetPrice
 * stored, so the price has to be set before the slot is put on show.
 */
#include "ui/SelectItemButton.h"

#include "platform/content/TextTable.h"
#include "platform/core/Reflect.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

MAKEOVER_COMPONENT(SelectItemButton, ItemButton) {
    type.Field("m_BoderColor", &SelectItemButton::m_BoderColor)
        .Field("m_CoinButton", &SelectItemButton::m_CoinButton)
        .Field("m_CoinText", &SelectItemButton::m_CoinText);
}

void SelectItemButton::AddListener(std::function<void(SelectItemButton*, bool)> onButtonClick) {
    FindButton();
    Ref<SelectItemButton> self(this);
    auto install = [&](::Button* button, bool isBuy) {
        if (!button) return;
        // Slots are filled again for other items, so the previous handler goes first; otherwise
        // one press would run both.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([self, onButtonClick, isBuy] {
            if (self && onButtonClick) onButtonClick(self.Get(), isBuy);
        });
    };
    install(Button.Get(), false);
    install(m_CoinButton.Get(), true);
}

void SelectItemButton::SetPrice(int value) {
    m_price = value;
    if (!m_CoinButton || !m_CoinText) return;
    m_CoinText->SetText(Texts::Number(value));
    m_CoinButton->gameObject()->SetActive(value > 0);
}

void SelectItemButton::ShowBuy(bool isOnShow) {
    if (!m_CoinButton) return;
    Transform* coin = m_CoinButton->transform();
    // The beat loops without end, so it is stopped and the scale put back to 1 before deciding
    // anew. Stopped midway, it would leave the coin at some size between 1 and 1.12.
    Tweens::Kill(coin);
    coin->SetLocalScale(vec3(1));
    // The coin button of the look on show beats gently: a press there buys it.
    if (isOnShow && m_price > 0)
        ScaleTo(coin, 1.12f, 0.45f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
}

void SelectItemButton::Selected(bool isSelected) {
    m_selected = isSelected;
    if (isSelected) {
        m_BoderColor.SetCompletedColor();
    } else {
        m_BoderColor.SetDefaultColor();
    }
}
