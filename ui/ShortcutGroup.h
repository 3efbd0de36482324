#pragma once
// One button for a group of shortcuts (her look, her room, cleaning). It shows while any of its
// shortcuts may be shown; a press opens its row of shortcuts beside it, another press closes it.
#include <functional>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class Button;
class CanvasGroup;
class Image;
class OpenItemButton;

class ShortcutGroup : public Component {
public:
    std::vector<Ref<OpenItemButton>> Shortcuts;  // in the row's order
    Ref<GameObject> Row;                         // holds the shortcuts; shown while open
    Ref<::Image> Image;                          // takes OpenColor while open
    Color DefaultColor = Color::White();
    Color OpenColor = Color::White();

    // Whether any of its shortcuts may be shown.
    bool HasShortcuts() const;
    bool IsOpen() const;
    bool Contains(const OpenItemButton* shortcut) const;
    // Pops in after `deltaTime` with its row closed, when it has a shortcut to offer; hidden otherwise.
    void Show(float deltaTime = 0);
    void Hide();
    void Open();
    void Close();
    // The button's one press handler; a new one replaces the old.
    void AddListener(std::function<void(ShortcutGroup*)> onButtonClick);

private:
    Ref<::Button> m_Button;
    Ref<CanvasGroup> m_CanvasGroup;
};
