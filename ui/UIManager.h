#pragma once
// The day loop's screen: main menu, the day's item-type list, an opened type's item row, shortcuts
// to opened types, the Done and Close buttons and the day-complete panel. It turns presses into events
// and does what the day loop asks; it decides nothing itself.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/ContentEnums.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"

class Button;
class CanvasGroup;
class ItemData;
class ItemTypeData;
class Label;
class LevelProgression;
class OpenItemButton;
class ParticleSystem;
class RectTransform;
class ScrollRect;
class SelectItemButton;
class ShortcutGroup;
class StreamSelectionMenu;
class UnlockItemButton;

class UIManager : public Component {
public:
    static inline Ref<UIManager> Instance;

    Ref<::StreamSelectionMenu> StreamSelectionMenu;
    Ref<Button> m_DoneButton;
    Ref<Button> m_MakeoverButton;
    Ref<Button> m_StreamButton;
    Ref<Button> m_HomeButton;
    Ref<CanvasGroup> m_MainMenu;  // shown and hidden by alpha and input, never deactivated
    Ref<GameObject> m_ItemMenu;
    Ref<ScrollRect> m_ItemTypeScrollRect;
    Ref<ScrollRect> m_ItemRowScrollRect;  // the item row scrolls once a type holds more looks than fit
    Ref<GameObject> GameplayUI;
    Ref<GameObject> DanceMenu;
    Ref<RectTransform> DayCompleteMenu;
    Ref<Button> DayCompleteMenuButton;
    Ref<ParticleSystem> DayCompleteParticleSystem;
    std::vector<Ref<OpenItemButton>> openItemButtons;
    // The shortcuts gathered by kind, one button each, so a long week's shortcuts keep the room in
    // view; a shortcut in no group shows on its own.
    std::vector<Ref<ShortcutGroup>> shortcutGroups;
    std::vector<Ref<SelectItemButton>> m_SelectItemButtons;
    std::vector<Ref<UnlockItemButton>> unlockItemButtons;  // this day's, rebuilt by SetItemTypeButton
    Ref<::LevelProgression> LevelProgression;
    Ref<Label> m_FollowersText;
    Ref<Label> m_DayText;
    // Added to the screen: a way out of an open puzzle, a short message to the player, and the
    // main menu's note that the week is over.
    Ref<Button> m_PuzzleBackButton;
    Ref<GameObject> m_Message;
    Ref<Label> m_MessageText;
    Ref<GameObject> m_WeekComplete;
    Ref<Button> m_ItemRowCloseButton;  // leaves the item row without keeping what was tried on

    Event<ItemType> OnItemOpen;
    Event<ItemType> OnItemUnlock;
    Event<ItemType, int, bool> OnItemSelected;  // (type, item index, is buy)
    Event<> OnDoneButtonClicked;
    Event<GameState> OnGameStart;
    Event<> OnPuzzleBack;    // the back button of an open puzzle
    Event<> OnItemRowClose;  // the item row's Close

    void Awake() override;
    void Start() override;

    void OpenItemButtonSetup();
    void OpenItemButtonsShow(bool isShow);
    // Opens the group's row and closes the others, or closes it when it is open.
    void ShortcutGroupToggle(ShortcutGroup* group);
    void SetItemTypeButton(const std::vector<std::shared_ptr<ItemTypeData>>& itemTypeDatas);
    void ShowItemButton(const std::vector<std::shared_ptr<ItemData>>& ItemDatas, int selectedItemIndex = -2);
    void OnItemUpdateDone();
    // The row's Close: the screen Done leads to, the choices of the row put back.
    void OnItemRowClosed();
    void ItemOpenButtonActive(ItemType itemType);
    void UnlockItemButtonComplete(ItemType itemType);
    void UnlockItemMenuShow(bool isShow);
    void ItemBuy(ItemType itemType, int index);
    void MainMenuSetActive(bool isActive, int day = 0, int followers = 0);
    void DoneButtonSetActive(float deltaTime = 0);
    void DayCompleteMenuSetActive(bool isActive, std::function<void()> onButtonClick = {}, float delay = 0);

    // The item-type list alone (UnlockItemMenuShow also moves the Home button).
    void ItemTypeListShow(bool isShow);
    void PuzzleBackButtonShow(bool isShow);
    // Marks the row's slot of that item as the one on show (none when no slot holds it).
    void MarkItemOnShow(ItemType type, int index);
    // Shows `text` for `seconds`; 0 keeps it until HideMessage or the next message.
    void ShowMessage(const std::string& text, float seconds = 2);
    void HideMessage();
    void WeekCompleteSetActive(bool isActive);

private:
    // Brings the `position`th shown slot of `shown` into view (-1: the start).
    void ScrollItemRowTo(int position, int shown);

    Tween m_makeoverPulse;
    int m_messageSerial = 0;  // only the newest message hides itself
    struct MessagePlace {
        vec2 anchor;
        vec2 pivot;
        vec2 position;
    };
    std::optional<MessagePlace> m_messageTop;  // the message's authored place
    static constexpr float kNoteBottom = 140;  // a standing note's foot above the screen's bottom
    static void SetShown(Component* component, bool shown);
};
