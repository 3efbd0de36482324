#pragma once
// A shortcut to an item type already unlocked; pops in when the shortcut row is shown.
#include "ui/ItemButton.h"

class CanvasGroup;

class OpenItemButton : public ItemButton {
public:
    Ref<CanvasGroup> m_CanvasGroup;  // looked up on the object
    bool IsActive = false;           // whether the shortcut may be shown; stays true once set

    void AddListener(std::function<void(ItemButton*)> onButtonClick) override;
    void SetActive() { IsActive = true; }
    void Hide();
    // A shown or not-allowed shortcut is hidden instead; the shown one rests at scale 0.8.
    void Show(float deltaTime = 0);

private:
    void FindCanvasGroup();
};
