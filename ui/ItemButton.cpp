/*
 * Gives a button its icon and its single press handler, looking up the Button component on the
 * same object when none is set.
 */
#include "ui/ItemButton.h"

#include "platform/core/Reflect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

MAKEOVER_COMPONENT(ItemButton, Component) {
    type.Field("Image", &ItemButton::Image)
        .Field("ItemType", &ItemButton::ItemType)
        .Field("ItemIndex", &ItemButton::ItemIndex);
}

void ItemButton::Start() {
    FindButton();
}

void ItemButton::FindButton() {
    if (!Button) Button = GetComponent<::Button>();
}

void ItemButton::SetIcon(std::shared_ptr<Sprite> icon) {
    if (Image) Image->sprite = std::move(icon);
}

void ItemButton::AddListener(std::function<void(ItemButton*)> onButtonClick) {
    // An owner may register before Start has run, so the lookup is repeated here; a Button already
    // set is kept.
    FindButton();
    if (!Button) return;
    Button->onClick.RemoveAllListeners();
    Ref<ItemButton> self(this);
    Button->onClick.AddListener([self, onButtonClick = std::move(onButtonClick)] {
        if (self && onButtonClick) onButtonClick(self.Get());
    });
}
