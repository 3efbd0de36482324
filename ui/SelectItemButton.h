#pragma once
// One slot of an opened type's item row: pressing selects the item, the coin button buys it, and a
// border marks the item worn or placed.
#include "ui/ItemButton.h"
#include "ui/ItemButtonColor.h"

class Label;

class SelectItemButton : public ItemButton {
public:
    ItemButtonColor m_BoderColor;
    Ref<::Button> m_CoinButton;
    Ref<Label> m_CoinText;

    using ItemButton::AddListener;
    // The slot calls the handler with isBuy false, the coin button with true.
    void AddListener(std::function<void(SelectItemButton*, bool)> onButtonClick);
    // 0: owned, so the coin button hides.
    void SetPrice(int value);
    // The item on show and not owned: its coin button beats, inviting the press that buys it.
    void ShowBuy(bool isOnShow);
    void Selected(bool isSelected = true);
    // Its border marks the item on show.
    bool IsSelected() const { return m_selected; }

private:
    int m_price = 0;
    bool m_selected = false;
};
