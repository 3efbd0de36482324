#pragma once
// Base of the item interface's buttons: the icon, the item type and index it stands for, and one
// press handler set by its owner (a new one replaces the old).
#include <functional>
#include <memory>

#include "core/ContentEnums.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Button;
class Image;
class Sprite;

class ItemButton : public Component {
public:
    Ref<::Button> Button;  // found on the object when missing
    Ref<::Image> Image;
    ::ItemType ItemType = ::ItemType::NONE;
    int ItemIndex = -1;  // -1: the button stands for a whole type

    void Start() override;

    void SetIcon(std::shared_ptr<Sprite> icon);
    virtual void AddListener(std::function<void(ItemButton*)> onButtonClick);

protected:
    void FindButton();
};
