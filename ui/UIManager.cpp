/*
 * Switches the game's menus, item rows, shortcuts and message on and off, and turns presses into
 * events that others act on. Start wires the fixed buttons; SetItemTypeButton and ShowItemButton
 * fill slots that already exist from the data they are given, install their handlers again and
 * hide the slots left over. SetItemTypeButton also gathers the list that UnlockItemButtonComplete
 * searches, so it has to run first. ShowMessage and HideMessage share a serial number by which a
 * timer knows whether its message is still the current one.
 */
#include "ui/UIManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "candy/DotsTheme.h"
#include "candy/MatchGameManager.h"
#include "core/ItemData.h"
#include "core/ItemTypeData.h"
#include "platform/content/TextTable.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenReader.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiTweens.h"
#include "services/DelayAction.h"
#include "stream/StreamSelectionMenu.h"
#include "ui/OpenItemButton.h"
#include "ui/SelectItemButton.h"
#include "ui/ShortcutGroup.h"
#include "ui/UnlockItemButton.h"
#include "widgets/LevelProgression.h"

MAKEOVER_COMPONENT(UIManager, Component) {
    type.Field("StreamSelectionMenu", &UIManager::StreamSelectionMenu)
        .Field("m_DoneButton", &UIManager::m_DoneButton)
        .Field("m_MakeoverButton", &UIManager::m_MakeoverButton)
        .Field("m_StreamButton", &UIManager::m_StreamButton)
        .Field("m_HomeButton", &UIManager::m_HomeButton)
        .Field("m_MainMenu", &UIManager::m_MainMenu)
        .Field("m_ItemMenu", &UIManager::m_ItemMenu)
        .Field("m_ItemTypeScrollRect", &UIManager::m_ItemTypeScrollRect)
        .Field("m_ItemRowScrollRect", &UIManager::m_ItemRowScrollRect)
        .Field("GameplayUI", &UIManager::GameplayUI)
        .Field("DanceMenu", &UIManager::DanceMenu)
        .Field("DayCompleteMenu", &UIManager::DayCompleteMenu)
        .Field("DayCompleteMenuButton", &UIManager::DayCompleteMenuButton)
        .Field("DayCompleteParticleSystem", &UIManager::DayCompleteParticleSystem)
        .Field("openItemButtons", &UIManager::openItemButtons)
        .Field("shortcutGroups", &UIManager::shortcutGroups)
        .Field("m_SelectItemButtons", &UIManager::m_SelectItemButtons)
        .Field("LevelProgression", &UIManager::LevelProgression)
        .Field("m_FollowersText", &UIManager::m_FollowersText)
        .Field("m_DayText", &UIManager::m_DayText)
        .Field("m_PuzzleBackButton", &UIManager::m_PuzzleBackButton)
        .Field("m_Message", &UIManager::m_Message)
        .Field("m_MessageText", &UIManager::m_MessageText)
        .Field("m_WeekComplete", &UIManager::m_WeekComplete)
        .Field("m_ItemRowCloseButton", &UIManager::m_ItemRowCloseButton)
        .Method("OnItemUpdateDone", &UIManager::OnItemUpdateDone)
        .Method("OpenItemButtonSetup", &UIManager::OpenItemButtonSetup);
}

namespace {
// The button's image: its target graphic, else the image on its object.
Image* ImageOf(Button* button) {
    if (!button) return nullptr;
    // A target graphic that is not an Image fails the cast and falls through to the image on the
    // button's object.
    if (auto* image = dynamic_cast<Image*>(button->targetGraphic.Get())) return image;
    return button->GetComponent<Image>();
}
// Gives null both for a missing component and for one whose transform is not a RectTransform, so
// callers test only the result.
RectTransform* RectOf(Component* component) {
    return component ? dynamic_cast<RectTransform*>(component->transform()) : nullptr;
}
}  // namespace

void UIManager::SetShown(Component* component, bool shown) {
    // Passes over null, so optional fields can be handed in untested.
    if (component) component->gameObject()->SetActive(shown);
}

void UIManager::Awake() {
    // Other code reaches the interface through this; SaveNotice, for one, keeps asking until it is
    // set.
    Instance = this;
}

void UIManager::Start() {
    // The dance menu and the gameplay interface start hidden; the makeover button's press brings
    // the latter up.
    if (DanceMenu) DanceMenu->SetActive(false);
    if (GameplayUI) GameplayUI->SetActive(false);
    Ref<UIManager> self(this);
    if (m_DoneButton)
        m_DoneButton->onClick.AddListener([self] {
            if (self) self->OnItemUpdateDone();
        });
    if (m_StreamButton)
        m_StreamButton->onClick.AddListener([self] {
            if (self) self->OnGameStart.Invoke(GameState::STREAM);
        });
    if (m_MakeoverButton)
        m_MakeoverButton->onClick.AddListener([self] {
            if (!self) return;
            Tweens::Kill(self->m_MakeoverButton->gameObject());
            // The day-one pulse set in MainMenuSetActive may have left the button slightly
            // smaller.
            self->m_MakeoverButton->transform()->SetLocalScale(vec3(1));
            // Comes before the event, so its listeners find the gameplay interface already active.
            if (self->GameplayUI) self->GameplayUI->SetActive(true);
            self->OnGameStart.Invoke(GameState::MAKEOVER);
        });
    if (m_HomeButton)
        m_HomeButton->onClick.AddListener([self] {
            if (self) self->OnGameStart.Invoke(GameState::HOME);
        });
    if (m_PuzzleBackButton) {
        SetShown(m_PuzzleBackButton.Get(), false);
        m_PuzzleBackButton->onClick.AddListener([self] {
            if (!self) return;
            // Hidden before the event goes out, so a listener that shows the button again has the
            // last word.
            self->PuzzleBackButtonShow(false);
            self->OnPuzzleBack.Invoke();
        });
    }
    if (m_ItemRowCloseButton)
        m_ItemRowCloseButton->onClick.AddListener([self] {
            if (self) self->OnItemRowClosed();
        });
    // Any message left active in the scene starts hidden.
    HideMessage();
    OpenItemButtonSetup();
}

void UIManager::OpenItemButtonSetup() {
    if (openItemButtons.empty()) return;
    // Wiring starts with nothing shown: the home button, the groups and the shortcuts come up
    // together when OpenItemButtonsShow(true) is called.
    OpenItemButtonsShow(false);
    Ref<UIManager> self(this);
    for (const auto& group : shortcutGroups) {
        if (!group) continue;
        group->AddListener([self](ShortcutGroup* pressed) {
            if (self) self->ShortcutGroupToggle(pressed);
        });
    }
    for (const auto& open : openItemButtons) {
        if (!open) continue;
        open->AddListener([self](ItemButton* button) {
            if (!self) return;
            // The shortcuts go before the event, so what a listener shows in reply is not hidden
            // again.
            self->OpenItemButtonsShow(false);
            self->OnItemOpen.Invoke(button->ItemType);
        });
    }
}

void UIManager::OpenItemButtonsShow(bool isShow) {
    // The home button comes and goes with the shortcuts.
    SetShown(m_HomeButton.Get(), isShow);
    for (const auto& group : shortcutGroups) {
        if (!group) continue;
        if (isShow) {
            group->Show(0.3f);
        } else {
            group->Hide();
        }
    }
    for (const auto& open : openItemButtons) {
        if (!open) continue;
        // A shortcut in a group is left to that group, whose Show or Hide above has just closed
        // its row and hidden its shortcuts. Showing it here would pop it up without its row being
        // opened.
        const bool grouped =
            std::any_of(shortcutGroups.begin(), shortcutGroups.end(),
                        [&](const Ref<ShortcutGroup>& g) { return g && g->Contains(open.Get()); });
        if (isShow && !grouped) {
            open->Show(0.3f);
        } else if (!grouped) {
            open->Hide();
        }
    }
}

void UIManager::ShortcutGroupToggle(ShortcutGroup* group) {
    if (!group) return;
    // Asked before the loop, which closes this group as well. Asked afterwards it would read
    // false, and a second press would open the row again instead of closing it.
    const bool open = group->IsOpen();
    for (const auto& other : shortcutGroups) {
        if (other) other->Close();
    }
    if (open) return;
    // The message above (the week's end says to restyle her) has been acted on.
    HideMessage();
    group->Open();
}

void UIManager::SetItemTypeButton(const std::vector<std::shared_ptr<ItemTypeData>>& itemTypeDatas) {
    SetShown(m_ItemTypeScrollRect.Get(), true);
    if (m_ItemMenu) m_ItemMenu->SetActive(false);
    SetShown(m_DoneButton.Get(), false);
    OpenItemButtonsShow(false);
    // Emptied before the early return, so the list does not keep buttons from an earlier fill.
    unlockItemButtons.clear();
    if (!m_ItemTypeScrollRect || !m_ItemTypeScrollRect->content) return;
    Transform* content = m_ItemTypeScrollRect->content.Get();
    Ref<UIManager> self(this);
    for (int i = 0; i < content->childCount(); ++i) {
        auto* button = content->GetChild(i)->gameObject()->GetComponent<UnlockItemButton>();
        if (!button) continue;  // an authoring fault: every child carries one
        // Children and data are paired by position: with five children and three types, children 3
        // and 4 hide. A null entry hides its child as well, and types beyond the last child have
        // no button to appear on.
        if (i >= static_cast<int>(itemTypeDatas.size()) || !itemTypeDatas[static_cast<size_t>(i)]) {
            SetShown(button, false);
            continue;
        }
        const ItemTypeData& data = *itemTypeDatas[static_cast<size_t>(i)];
        // Only the buttons in use are gathered, so a hidden one with an old type cannot be found
        // by UnlockItemButtonComplete.
        unlockItemButtons.emplace_back(button);
        button->ItemType = data.ItemType;
        button->SetIcon(data.Icon);
        // This button stands for a type and no single item, so it carries no real index.
        button->ItemIndex = -1;
        button->HeaderColorUI.SetText(Texts::Get(data.ItemName), false, true);
        if (data.IsMergeGameMode) {
            // The word alone, centred: no language's word leaves room for a picture beside it.
            button->BottomColorUI.SetText(Texts::Get("ui.merge"), false, false);
            // The button may show a picture from an earlier fill, so it is cleared.
            button->SetBottomIcon(nullptr);
        } else {
            button->SetBottomText(std::to_string(data.Price));
            // The picture follows the theme chosen for the puzzle; with no manager or no theme the
            // bottom icon is left as it is.
            if (Dazzlet::MatchGameManager* match = Dazzlet::MatchGameManager::Instance.Get();
                match && match->selectedTheme) {
                button->SetBottomIcon(match->selectedTheme->GetSpriteForType(data.DotType));
            }
        }
        button->AddListener([self](ItemButton* pressed) {
            if (!self) return;
            // As with the shortcuts, hidden before the event so that listeners can still change
            // the screen.
            self->OpenItemButtonsShow(false);
            self->OnItemUnlock.Invoke(pressed->ItemType);
        });
        SetShown(button, true);
        button->SetCompleted(data.IsUnlock);
    }
}

void UIManager::ShowItemButton(const std::vector<std::shared_ptr<ItemData>>& ItemDatas,
                               int selectedItemIndex) {
    OpenItemButtonsShow(false);
    // The item row takes the place of the type list, so one is shown and the other hidden.
    if (m_ItemMenu) m_ItemMenu->SetActive(true);
    SetShown(m_DoneButton.Get(), false);
    SetShown(m_ItemTypeScrollRect.Get(), false);
    Ref<UIManager> self(this);
    // Both count the slots shown, not the slots passed. For the items A, null, B with B selected,
    // B sits in slot 2, but selectedAt is 1 and shown is 2, which is its true place in the visible
    // row.
    int shown = 0;
    int selectedAt = -1;
    for (size_t a = 0; a < m_SelectItemButtons.size(); ++a) {
        SelectItemButton* slot = m_SelectItemButtons[a].Get();
        if (!slot) continue;
        if (a >= ItemDatas.size() || !ItemDatas[a]) {
            SetShown(slot, false);
            continue;
        }
        const ItemData& item = *ItemDatas[a];
        slot->ItemType = item.ItemType;
        slot->ItemIndex = item.ItemIndex;
        slot->SetIcon(item.Icon);
        slot->SetPrice(item.Price);
        // The handler reads the type and index from the pressed slot at the time of the press, so
        // it needs no copy of the item.
        slot->AddListener([self](SelectItemButton* pressed, bool isBuy) {
            if (!self) return;
            const ItemType type = pressed->ItemType;
            const int index = pressed->ItemIndex;
            // The mark moves first: the day loop puts it back on what she wears when a purchase is
            // refused.
            self->MarkItemOnShow(type, index);
            self->OnItemSelected.Invoke(type, index, isBuy);
            // Comes after the event here, so whatever the listeners did, the shortcuts and the
            // home button end up hidden.
            self->OpenItemButtonsShow(false);
        });
        // Compared with the item's own index, which need not equal the slot's number.
        slot->Selected(item.ItemIndex == selectedItemIndex);
        if (item.ItemIndex == selectedItemIndex) selectedAt = shown;
        ++shown;
        SetShown(slot, true);
    }
    // Runs last because it measures the row, whose width depends on which slots are shown.
    ScrollItemRowTo(selectedAt, shown);
}

void UIManager::ScrollItemRowTo(int position, int shown) {
    ScrollRect* scroll = m_ItemRowScrollRect.Get();
    // Without a scroll view or its content there is no row to place.
    RectTransform* row = scroll ? scroll->content.Get() : nullptr;
    if (!row) return;
    // The slots have just been switched on and off; the width read below must already take that
    // into account, so the layout is done now.
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    // A swipe still gliding from the last time would carry the row away from the place set below.
    scroll->StopMovement();
    row->SetAnchoredPositionX(0);  // a row that fits stays centred
    const RectTransform* view = RectOf(scroll);
    // Needing two slots also keeps the division below from dividing by zero. With five shown,
    // position 2 gives 2 / 4 = 0.5, the first 0 and the last 4 / 4 = 1.
    if (!view || row->rect().width <= view->rect().width || shown < 2) return;
    // A longer row opens with the look on show in view, the first ones when none is.
    scroll->SetHorizontalNormalizedPosition(position < 0 ? 0.0f : float(position) / float(shown - 1));
}

// Brings the type list and the shortcuts back, and sends its event last so that listeners can
// change the screen after that.
void UIManager::OnItemUpdateDone() {
    if (m_ItemMenu) m_ItemMenu->SetActive(false);
    SetShown(m_DoneButton.Get(), false);
    SetShown(m_ItemTypeScrollRect.Get(), true);
    OpenItemButtonsShow(true);
    OnDoneButtonClicked.Invoke();
}

// Leaves the same screen as OnItemUpdateDone but sends a different event, so listeners can tell
// closing the row from pressing done.
void UIManager::OnItemRowClosed() {
    if (m_ItemMenu) m_ItemMenu->SetActive(false);
    SetShown(m_DoneButton.Get(), false);
    SetShown(m_ItemTypeScrollRect.Get(), true);
    OpenItemButtonsShow(true);
    OnItemRowClose.Invoke();
}

void UIManager::ItemOpenButtonActive(ItemType itemType) {
    for (const auto& open : openItemButtons) {
        // Stops at the first button of this type; a type without one changes nothing.
        if (open && open->ItemType == itemType) {
            open->SetActive();
            return;
        }
    }
}

// Looks only among the buttons the last SetItemTypeButton filled. The shortcut is switched on
// through the same match, so a type not in that list changes neither.
void UIManager::UnlockItemButtonComplete(ItemType itemType) {
    for (const auto& button : unlockItemButtons) {
        if (button && button->ItemType == itemType) {
            button->SetCompleted(true);
            ItemOpenButtonActive(itemType);
            return;
        }
    }
}

void UIManager::UnlockItemMenuShow(bool isShow) {
    // Takes the home button along, which ItemTypeListShow does not.
    SetShown(m_HomeButton.Get(), isShow);
    SetShown(m_ItemTypeScrollRect.Get(), isShow);
}

void UIManager::ItemBuy(ItemType itemType, int index) {
    for (const auto& slot : m_SelectItemButtons) {
        // Both must match, because slots are told apart by type and index together.
        if (slot && slot->ItemType == itemType && slot->ItemIndex == index) {
            // A price of 0 stands for owned and hides the coin button.
            slot->SetPrice(0);
            return;
        }
    }
}

void UIManager::MainMenuSetActive(bool isActive, int day, int followers) {
    // Decided before the early return, so it holds whether the menu shows or not: hidden on day 1,
    // present from day 2.
    SetShown(m_StreamButton.Get(), day > 1);
    if (!isActive) {
        if (m_MainMenu) {
            // The menu is made transparent, not inactive, so blocksRaycasts has to go off with it;
            // otherwise the unseen menu would still catch presses.
            m_MainMenu->alpha = 0;
            m_MainMenu->blocksRaycasts = false;
        }
        return;
    }
    // On the first day only, the makeover button draws the eye by swinging between its size and
    // 0.99 of it, a quarter of a second each way.
    if (day == 1 && m_MakeoverButton) {
        m_makeoverPulse = ScaleTo(m_MakeoverButton->transform(), 0.99f, 0.25f).SetLoops(-1, LoopType::Yoyo);
    }
    if (m_FollowersText) m_FollowersText->SetText(Texts::Number(followers));
    if (m_DayText) m_DayText->SetTextKey("ui.day", {{"n", std::to_string(day)}});
    if (m_MainMenu) {
        m_MainMenu->alpha = 1;
        m_MainMenu->blocksRaycasts = true;
    }
    // From here on the main menu is left alone on the screen: the dance menu, shortcuts, groups
    // and gameplay interface all go.
    if (DanceMenu) DanceMenu->SetActive(false);
    for (const auto& open : openItemButtons) {
        // Each shortcut is hidden directly here, in a group or not, unlike in OpenItemButtonsShow.
        if (open) open->Hide();
    }
    for (const auto& group : shortcutGroups) {
        if (group) group->Hide();
    }
    if (GameplayUI) GameplayUI->SetActive(false);
}

void UIManager::DoneButtonSetActive(float deltaTime) {
    Log::Debug(fmt::format("DoneButtonSetActive :  {}", deltaTime));
    if (!m_DoneButton) return;
    Image* image = ImageOf(m_DoneButton.Get());
    RectTransform* imageRect = RectOf(image);
    // A button already up does not bounce again; only its image's pivot and scale are put back.
    if (m_DoneButton->gameObject()->activeSelf()) {
        if (imageRect) {
            // Only the height of the pivot changes; the horizontal part is kept as it was.
            imageRect->SetPivot({imageRect->pivot().x, 0});
            imageRect->SetLocalScale(vec3(1));
        }
        return;
    }
    m_DoneButton->gameObject()->SetActive(true);
    Transform* button = m_DoneButton->transform();
    // It shows where it stays and bounces once the delay is over: sliding in from below would
    // pass over the cards under it.
    button->SetLocalScale(vec3(1));
    if (imageRect) imageRect->SetPivot({imageRect->pivot().x, 0});
    // After the delay it grows to 1.2 and returns to 1, a tenth of a second each way.
    ScaleTo(button, 1.2f, 0.1f).SetDelay(deltaTime).OnComplete([button] { ScaleTo(button, 1.0f, 0.1f); });
}

void UIManager::DayCompleteMenuSetActive(bool isActive, std::function<void()> onButtonClick, float delay) {
    SetShown(DayCompleteMenu.Get(), isActive);
    // The day is over: its cards, shortcuts and coins leave the screen to the panel and the stream.
    if (isActive && GameplayUI) GameplayUI->SetActive(false);
    // Cleared on each call, also when hiding, so handlers from earlier days do not add up and run
    // together.
    if (DayCompleteMenuButton) DayCompleteMenuButton->onClick.RemoveAllListeners();
    if (!isActive || !DayCompleteMenu) return;
    // The panel's text is spoken as well, for players using a screen reader.
    ScreenReader::Announce(Texts::Get("ui.day_complete") + " " + Texts::Get("ui.day_complete_message"));
    RectTransform* panel = DayCompleteMenu.Get();
    // A pivot of 2 puts the panel two of its own heights below where a pivot of 0 has it: one 400
    // high starts 800 lower. The tween to 0 therefore slides it up into place, and the particles
    // wait until it has arrived.
    panel->SetPivot({panel->pivot().x, 2});
    Ref<UIManager> self(this);
    PivotYTo(panel, 0, 0.5f).SetEase(Ease::OutBack).SetDelay(delay).OnComplete([self] {
        if (self && self->DayCompleteParticleSystem) self->DayCompleteParticleSystem->Play();
    });
    if (DayCompleteMenuButton) {
        DayCompleteMenuButton->onClick.AddListener([onButtonClick = std::move(onButtonClick)] {
            if (onButtonClick) onButtonClick();
        });
    }
}

void UIManager::ItemTypeListShow(bool isShow) {
    SetShown(m_ItemTypeScrollRect.Get(), isShow);
}

void UIManager::PuzzleBackButtonShow(bool isShow) {
    SetShown(m_PuzzleBackButton.Get(), isShow);
}

// Goes over all the slots, so the old mark and beat end in the same pass that sets the new ones. A
// type and index that match no slot clear them all.
void UIManager::MarkItemOnShow(ItemType type, int index) {
    // The item on show offers to be bought.
    for (const auto& slot : m_SelectItemButtons) {
        if (!slot) continue;
        const bool onShow = slot->ItemType == type && slot->ItemIndex == index;
        slot->Selected(onShow);
        slot->ShowBuy(onShow);
    }
}

void UIManager::ShowMessage(const std::string& text, float seconds) {
    // Tells this message's timer from later ones. If this one takes serial 5 for four seconds and
    // another comes after two, the count is 6 when the first timer fires, so it leaves the newer
    // message up.
    const int serial = ++m_messageSerial;
    if (m_MessageText) m_MessageText->SetText(text);
    if (m_Message) {
        m_Message->SetActive(true);
        // A note that stays (the week's end) stands where the day's cards would, clear of the room's
        // sign; a passing one under the top bar, as authored.
        if (auto* rect = m_Message->GetComponent<RectTransform>()) {
            // The authored place is taken once, before the first move. Read later, it could be the
            // bottom place a note was given.
            if (!m_messageTop) m_messageTop = {rect->anchorMin(), rect->pivot(), rect->anchoredPosition()};
            // Zero or less means the message stays until it is hidden or replaced, so no timer is
            // started for it below.
            const bool note = seconds <= 0;
            const MessagePlace bottom{vec2(0.5f, 0), vec2(0.5f, 0), vec2(0, kNoteBottom)};
            const MessagePlace& place = note ? bottom : *m_messageTop;
            rect->SetAnchors(place.anchor, place.anchor);
            rect->SetPivot(place.pivot);
            // Set last, because the position is measured from the anchors and pivot given just
            // above.
            rect->SetAnchoredPosition(place.position);
        }
    }
    if (seconds <= 0) return;
    Ref<UIManager> self(this);
    DelayAction::Invoke(
        [self, serial] {
            if (self && self->m_messageSerial == serial) self->HideMessage();
        },
        seconds);
}

void UIManager::HideMessage() {
    // Hiding counts as a change too, so a timer still running for the hidden message cannot close
    // the next one early.
    ++m_messageSerial;
    if (m_Message) m_Message->SetActive(false);
}

// The week's note and the week bar are opposites: whichever way this is called, one is shown and
// the other hidden.
void UIManager::WeekCompleteSetActive(bool isActive) {
    if (m_WeekComplete) m_WeekComplete->SetActive(isActive);
    // The note takes the week bar's place: every point of it is passed by then.
    if (LevelProgression) LevelProgression->gameObject()->SetActive(!isActive);
}
