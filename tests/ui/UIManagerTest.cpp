/*
 * Drives a UIManager over a widget tree built in code and checks what it shows, hides, writes and
 * reports. Each test makes its own Screen, whose constructor wires the widgets into the manager's
 * public fields and then steps the world once, so calls and presses start from a fully bound
 * manager. Results are read back from labels, active flags, colours and pivots, and from lists
 * filled by lambdas subscribed to the manager's events. Delays and tweens move on when a test
 * steps the world, so the step lengths below are chosen to land just before, inside or after an
 * animation.
 */
#include <gtest/gtest.h>

#include "core/ItemData.h"
#include "core/ItemTypeData.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiSystem.h"
#include "tests/core/CatalogueParts.h"
#include "tests/support/TestWorld.h"
#include "ui/OpenItemButton.h"
#include "ui/SelectItemButton.h"
#include "ui/UIManager.h"
#include "ui/UnlockItemButton.h"

namespace {
GameObject* NewRect(const std::string& name, GameObject* parent) {
    // The RectTransform is handed over at creation and becomes the object's transform; the
    // dynamic_casts further down would give null without it. A null parent makes a root object.
    return GameObject::New(name, parent ? parent->transform() : nullptr, std::make_unique<RectTransform>());
}
// Each call makes three new children, so calling it twice for one entry gives the header and the
// bottom separate labels and images. The opaque green is what tests compare with to see whether a
// part is marked.
ItemButtonColor Colors(GameObject* parent) {
    ItemButtonColor c;
    c.TargetTextNumber = NewRect("Number", parent)->AddComponent<Label>();
    c.TargetTextOther = NewRect("Word", parent)->AddComponent<Label>();
    c.TargetImage = NewRect("Back", parent)->AddComponent<Image>();
    c.CompletedColor = Color(0, 1, 0, 1);
    return c;
}
Button* NewButton(const std::string& name, GameObject* parent) {
    GameObject* go = NewRect(name, parent);
    go->AddComponent<Image>();
    return go->AddComponent<Button>();
}
// The defaults describe a type that is still locked and has a price. Setting merge or unlocked
// gives the two other looks a list entry can take.
std::shared_ptr<ItemTypeData> Type(ItemType type, const char* name, int price, bool merge = false,
                                   bool unlocked = false) {
    auto data = NewItemType(type, price);
    data->ItemName = name;
    data->IsMergeGameMode = merge;
    data->IsUnlock = unlocked;
    return data;
}

struct Screen {
    TestWorld w;
    UIManager* ui = nullptr;
    GameObject* content = nullptr;
    Screen() {
        GameObject* root = NewRect("Canvas", nullptr);
        // The manager is added before its fields are filled, so nothing it does on being added can
        // count on them. The step at the end of this constructor is the first to run with
        // everything bound.
        ui = root->AddComponent<UIManager>();
        GameObject* menu = NewRect("MainMenu", root);
        ui->m_MainMenu = menu->AddComponent<CanvasGroup>();
        ui->m_MakeoverButton = NewButton("Makeover", menu);
        ui->m_StreamButton = NewButton("Stream", menu);
        ui->m_HomeButton = NewButton("Home", root);
        ui->m_DoneButton = NewButton("Done", root);
        ui->m_FollowersText = NewRect("Followers", menu)->AddComponent<Label>();
        ui->m_DayText = NewRect("Day", menu)->AddComponent<Label>();
        ui->GameplayUI = NewRect("Gameplay", root);
        ui->DanceMenu = NewRect("Dance", root);
        GameObject* list = NewRect("ItemTypes", root);
        auto* scroll = list->AddComponent<ScrollRect>();
        content = NewRect("Content", list);
        scroll->content = dynamic_cast<RectTransform*>(content->transform());
        ui->m_ItemTypeScrollRect = scroll;
        // Eight entries against the three types the list test passes in, which leaves five that
        // must be hidden.
        for (int i = 0; i < 8; ++i) {
            GameObject* entry = NewRect("Type" + std::to_string(i), content);
            entry->AddComponent<Image>();
            entry->AddComponent<Button>();
            auto* unlock = entry->AddComponent<UnlockItemButton>();
            unlock->HeaderColorUI = Colors(entry);
            unlock->BottomColorUI = Colors(entry);
        }
        ui->m_ItemMenu = NewRect("ItemRow", root);
        // Three slots, one fewer than the row test's four items, so that running out of slots is
        // covered.
        for (int i = 0; i < 3; ++i) {
            GameObject* slot = NewRect("Slot" + std::to_string(i), ui->m_ItemMenu.Get());
            slot->AddComponent<Image>();
            slot->AddComponent<Button>();
            auto* select = slot->AddComponent<SelectItemButton>();
            // The slot has a button of its own and the coin button is a second one below it: the
            // first selects, the second buys.
            select->m_CoinButton = NewButton("Coin", slot);
            select->m_CoinText = NewRect("Price", slot)->AddComponent<Label>();
            select->m_BoderColor = Colors(slot);
            ui->m_SelectItemButtons.emplace_back(select);
        }
        GameObject* open = NewRect("OpenHair", root);
        open->AddComponent<Button>();
        open->AddComponent<CanvasGroup>();
        auto* openHair = open->AddComponent<OpenItemButton>();
        openHair->ItemType = ItemType::HAIR;
        ui->openItemButtons.emplace_back(openHair);
        GameObject* panel = NewRect("DayComplete", root);
        ui->DayCompleteMenu = dynamic_cast<RectTransform*>(panel->transform());
        ui->DayCompleteMenuButton = NewButton("Next", panel);
        // Tests expect GameplayUI to be inactive right after construction, yet nothing here turns
        // it off. The manager has to do that itself, by the end of this step at the latest.
        w.Step();
    }
    UnlockItemButton* Entry(int i) {
        // Goes by child order, which is creation order, and not through the manager's own list, so
        // hidden entries can be reached too. Valid for 0 to 7.
        return content->transform()->GetChild(i)->gameObject()->GetComponent<UnlockItemButton>();
    }
};
}  // namespace

TEST(UIManagerTest, MainMenuOfDayOnePulsesMakeoverAndHidesStream) {
    Screen s;
    EXPECT_FALSE(s.ui->GameplayUI->activeSelf());
    // The arguments are visibility, day and followers: 1 and 0 come out as "DAY 1" and "0" below.
    s.ui->MainMenuSetActive(true, 1, 0);
    EXPECT_FALSE(s.ui->m_StreamButton->gameObject()->activeSelf());
    EXPECT_TRUE(Tweens::IsTweening(s.ui->m_MakeoverButton->transform()));
    EXPECT_EQ(s.ui->m_FollowersText->text, "0");
    EXPECT_EQ(s.ui->m_DayText->text, "DAY 1");
    EXPECT_FLOAT_EQ(s.ui->m_MainMenu->alpha, 1);

    std::vector<GameState> started;
    s.ui->OnGameStart.Subscribe([&](GameState g) { started.push_back(g); });
    s.ui->m_MakeoverButton->Press();
    // A tween stopped half way can leave the scale wherever it was, so the press has to end the
    // pulse and also put the scale back to exactly one.
    EXPECT_FALSE(Tweens::IsTweening(s.ui->m_MakeoverButton->transform()));
    EXPECT_EQ(s.ui->m_MakeoverButton->transform()->localScale(), vec3(1));
    EXPECT_TRUE(s.ui->GameplayUI->activeSelf());
    s.ui->m_HomeButton->gameObject()->SetActive(true);  // shown with the item-type list
    s.ui->m_HomeButton->Press();
    // The stream button is still hidden from the day-one call, so it is turned on by hand before
    // the press.
    s.ui->m_StreamButton->gameObject()->SetActive(true);
    s.ui->m_StreamButton->Press();
    EXPECT_EQ(started, (std::vector<GameState>{GameState::MAKEOVER, GameState::HOME, GameState::STREAM}));

    s.ui->MainMenuSetActive(true, 2, 140);
    EXPECT_TRUE(s.ui->m_StreamButton->gameObject()->activeSelf());
    EXPECT_FALSE(Tweens::IsTweening(s.ui->m_MakeoverButton->transform()));
    // Hiding the menu works through its canvas group: alpha goes to 0 and it stops blocking
    // raycasts, while the stream button keeps its own active flag.
    s.ui->MainMenuSetActive(false, 3, 10);
    EXPECT_TRUE(s.ui->m_StreamButton->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(s.ui->m_MainMenu->alpha, 0);
    EXPECT_FALSE(s.ui->m_MainMenu->blocksRaycasts);
}

TEST(UIManagerTest, ItemTypeListFillsThePreparedButtonsInOrder) {
    Screen s;
    std::vector<ItemType> unlocked;
    s.ui->OnItemUnlock.Subscribe([&](ItemType t) { unlocked.push_back(t); });
    // One type for each look: Hair has a price, Couch is a merge type and shows a word with its
    // number hidden, Face is already unlocked and reads as done.
    s.ui->SetItemTypeButton({Type(ItemType::HAIR, "Hair", 12), Type(ItemType::COUCH, "Couch", 0, true),
                             Type(ItemType::FACE, "Face", 9, false, true)});
    ASSERT_EQ(s.ui->unlockItemButtons.size(), 3u);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(s.Entry(i)->gameObject()->activeSelf(), i < 3) << i;
    EXPECT_EQ(s.Entry(0)->HeaderColorUI.TargetTextOther->text, "Hair");
    EXPECT_EQ(s.Entry(0)->BottomColorUI.TargetTextNumber->text, "12");
    EXPECT_EQ(s.Entry(1)->BottomColorUI.TargetTextOther->text, "MERGE");
    EXPECT_FALSE(s.Entry(1)->BottomColorUI.TargetTextNumber->gameObject()->activeSelf());
    EXPECT_EQ(s.Entry(2)->BottomColorUI.TargetTextOther->text, "DONE !");

    s.Entry(2)->GetComponent<Button>()->Press();  // done: ignored
    s.Entry(0)->GetComponent<Button>()->Press();
    EXPECT_EQ(unlocked, (std::vector<ItemType>{ItemType::HAIR}));

    s.ui->UnlockItemButtonComplete(ItemType::SHOE);  // not today's
    EXPECT_FALSE(s.ui->openItemButtons[0]->IsActive);
    // Completing a type of today does two things: its entry stops taking input and its shortcut
    // becomes active.
    s.ui->UnlockItemButtonComplete(ItemType::HAIR);
    EXPECT_FALSE(s.Entry(0)->InputActive);
    EXPECT_TRUE(s.ui->openItemButtons[0]->IsActive);
}

TEST(UIManagerTest, ItemRowSelectsAndBuysThroughOneEvent) {
    Screen s;
    std::vector<std::tuple<ItemType, int, bool>> selected;
    s.ui->OnItemSelected.Subscribe([&](ItemType t, int i, bool buy) { selected.emplace_back(t, i, buy); });
    // The last two arguments are index and price. Item 0 costs nothing and gets no coin button;
    // item 1 costs 120 and gets one. No worn item is named, so no border may be marked yet.
    s.ui->ShowItemButton({NewItem(ItemType::HAIR, 0, 0), NewItem(ItemType::HAIR, 1, 120),
                          NewItem(ItemType::HAIR, 2, 90), NewItem(ItemType::HAIR, 3, 60)});
    auto& slots = s.ui->m_SelectItemButtons;
    for (auto& slot : slots) EXPECT_TRUE(slot->gameObject()->activeSelf());
    EXPECT_EQ(slots[2]->ItemIndex, 2);  // the fourth item has no slot
    for (auto& slot : slots)
        EXPECT_NE(slot->m_BoderColor.TargetImage->color, slot->m_BoderColor.CompletedColor);
    EXPECT_FALSE(slots[0]->m_CoinButton->gameObject()->activeSelf());
    EXPECT_TRUE(slots[1]->m_CoinButton->gameObject()->activeSelf());

    slots[1]->m_CoinButton->Press();
    slots[0]->GetComponent<Button>()->Press();
    EXPECT_EQ(selected, (std::vector<std::tuple<ItemType, int, bool>>{{ItemType::HAIR, 1, true},
                                                                      {ItemType::HAIR, 0, false}}));
    // Both slots were pressed, slot 0 last, and of the two it alone carries the completed colour.
    EXPECT_EQ(slots[0]->m_BoderColor.TargetImage->color, slots[0]->m_BoderColor.CompletedColor);
    EXPECT_NE(slots[1]->m_BoderColor.TargetImage->color, slots[1]->m_BoderColor.CompletedColor);

    // The row learns of the purchase through this separate call, after which the item counts as
    // owned and loses its coin button.
    s.ui->ItemBuy(ItemType::HAIR, 1);
    EXPECT_FALSE(slots[1]->m_CoinButton->gameObject()->activeSelf());
    // The trailing 0 names the worn item, so its border is marked without a press. Refilling with
    // one item must also hide the slots used before.
    s.ui->ShowItemButton({NewItem(ItemType::HAIR, 0, 0)}, 0);
    EXPECT_FALSE(slots[1]->gameObject()->activeSelf());
    EXPECT_EQ(slots[0]->m_BoderColor.TargetImage->color, slots[0]->m_BoderColor.CompletedColor);
}

TEST(UIManagerTest, DoneButtonShowsInItsPlaceAndBouncesAfterItsDelay) {
    Screen s;
    int done = 0;
    s.ui->OnDoneButtonClicked.Subscribe([&] { ++done; });
    s.ui->m_DoneButton->gameObject()->SetActive(false);
    auto* rect = dynamic_cast<RectTransform*>(s.ui->m_DoneButton->transform());
    s.ui->DoneButtonSetActive(1.5f);
    EXPECT_TRUE(Log::Contains("DoneButtonSetActive :  1.5", LogLevel::Debug));
    // Never anywhere but where it stays, so it passes over nothing on its way.
    EXPECT_FLOAT_EQ(rect->pivot().y, 0);
    EXPECT_FLOAT_EQ(rect->localScale().x, 1);
    // The checks fall at 1.45 s, 1.55 s and 1.8 s: just before the 1.5 s delay ends, inside the
    // bounce, and after it has settled.
    s.w.Step(1.45f);
    EXPECT_FLOAT_EQ(rect->localScale().x, 1);
    s.w.Step(0.1f);
    EXPECT_GT(rect->localScale().x, 1.05f);  // the bounce
    s.w.Step(0.25f);
    EXPECT_NEAR(rect->localScale().x, 1, 1e-4);
    EXPECT_FLOAT_EQ(rect->pivot().y, 0);

    // One press reports the event, hides the button and brings back both the type list and Home.
    s.ui->m_DoneButton->Press();
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(s.ui->m_DoneButton->gameObject()->activeSelf());
    EXPECT_TRUE(s.ui->m_ItemTypeScrollRect->gameObject()->activeSelf());
    EXPECT_TRUE(s.ui->m_HomeButton->gameObject()->activeSelf());
}

TEST(UIManagerTest, DayCompleteButtonKeepsOnlyTheLatestHandler) {
    Screen s;
    int a = 0;
    s.ui->DayCompleteMenuSetActive(
        true, [&] { ++a; }, 0.5f);
    // Setting the panel again must replace the handler. If handlers added up, the single press
    // below would count 2.
    s.ui->DayCompleteMenuSetActive(
        true, [&] { ++a; }, 0.5f);
    s.ui->DayCompleteMenuButton->Press();
    EXPECT_EQ(a, 1);
    // After 1.1 s the slide is over; a pivot of 0 is the panel's resting place.
    s.w.Step(1.1f);
    EXPECT_NEAR(s.ui->DayCompleteMenu->pivot().y, 0, 1e-4);
    s.ui->DayCompleteMenuSetActive(false);
    EXPECT_FALSE(s.ui->DayCompleteMenu->gameObject()->activeSelf());
    // Hiding the panel must leave nothing for a press to call, so the count stays at 1.
    s.ui->DayCompleteMenuButton->Press();
    EXPECT_EQ(a, 1);
}
