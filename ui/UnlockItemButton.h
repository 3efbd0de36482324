#pragma once
// One entry of the day's item-type list: the type's name, what opening it takes, and a done look
// once the type is unlocked.
#include "ui/ItemButton.h"
#include "ui/ItemButtonColor.h"

class UnlockItemButton : public ItemButton {
public:
    Ref<::Image> m_BottomIconImage;
    ItemButtonColor HeaderColorUI;
    ItemButtonColor BottomColorUI;
    bool InputActive = true;  // presses reach the handler only while true

    void Start() override {}  // the button is found when a handler is installed

    void AddListener(std::function<void(ItemButton*)> onButtonClick) override;
    void SetHeaderText(const std::string& value);
    void SetBottomText(const std::string& value);
    // None hides the picture.
    void SetBottomIcon(std::shared_ptr<Sprite> picture);
    void SetCompleted(bool isCompleted = true);
};
