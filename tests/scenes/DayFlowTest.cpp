// One whole day in the real game scene: the menu, every item type of day 1 opened (its puzzle's win
// stands in for playing it; the puzzles have their own tests), cleaning, an item worn and saved,
// the kiss, the day-complete panel, a stream, the day's dialogue and the menu of day 2.
#include <gtest/gtest.h>

#include <filesystem>

#include "avatar/CamaraManager.h"
#include "avatar/PlayerController.h"
#include "core/SaveKeys.h"
#include "day/GameManager.h"
#include "merge/MergeGrid.h"
#include "merge/MergeItem.h"
#include "platform/audio/AudioDevice.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/SceneFile.h"
#include "platform/core/FindObjects.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "stream/StreamEndPanel.h"
#include "stream/StreamPlayButton.h"
#include "stream/StreamSelectionMenu.h"
#include "stream/StreamView.h"
#include "tests/scenes/ReturningGame.h"
#include "ui/DialogManager.h"
#include "ui/SelectItemButton.h"
#include "ui/UIManager.h"
#include "ui/UnlockItemButton.h"

TEST(DayFlowTest, ADayFromTheMenuToTheNextDaysMenu) {
    Game g;
    ASSERT_NE(g.loop, nullptr);
    ASSERT_NE(g.ui, nullptr);
    EXPECT_FLOAT_EQ(g.ui->m_MainMenu->alpha, 1);
    EXPECT_EQ(g.ui->m_DayText->text, "DAY 1");
    EXPECT_EQ(g.ui->m_FollowersText->text, "100");

    g.ui->m_MakeoverButton->Press();
    g.w.Step(1);
    ASSERT_EQ(g.ui->unlockItemButtons.size(), 3u);  // day 1: face and clothes cleaning, hair

    // Cleaning jobs: the win cleans at once and Done comes in after the effect.
    for (ItemType job : {ItemType::FACE_CLEAR, ItemType::CLOTH_CLEAR}) {
        g.Win(job);
        ASSERT_TRUE(g.ui->m_DoneButton->gameObject()->activeSelf()) << ToString(job);
        g.ui->m_DoneButton->Press();
        g.w.Step(1);
    }

    // Hair: the win opens the item row; the free style is worn and Done saves it.
    g.Win(ItemType::HAIR);
    ASSERT_TRUE(g.ui->m_ItemMenu->activeSelf());
    SelectItemButton* slot = g.ui->m_SelectItemButtons[0].Get();
    EXPECT_EQ(slot->ItemType, ItemType::HAIR);
    slot->GetComponent<Button>()->Press();
    g.w.Step(1);
    g.ui->m_DoneButton->Press();
    EXPECT_EQ(PlayerItemData::Load().HairIndex, slot->ItemIndex);

    // The day is complete: the kiss, then the day-complete panel.
    g.w.Step(5);
    ASSERT_TRUE(g.ui->DayCompleteMenu->gameObject()->activeSelf());
    g.ui->DayCompleteMenuButton->Press();
    EXPECT_EQ(Prefs::GetInt(SaveKeys::CURRENT_LEVEL, 0), 1);
    EXPECT_FLOAT_EQ(g.loop->streamRate, 1);

    // The stream: two of the four are offered; the first one goes live with the day's full credit.
    StreamSelectionMenu* menu = g.ui->StreamSelectionMenu.Get();
    ASSERT_TRUE(menu->gameObject()->activeInHierarchy());
    menu->StreamPlayButtons[0]->m_Button->Press();
    StreamView* stream = StreamView::Instance.Get();
    EXPECT_FLOAT_EQ(stream->StreamValue, 1);
    g.w.Step(static_cast<float>(stream->StreamDurationInSeconds) + 3);
    ASSERT_TRUE(stream->SuccessPanel->gameObject()->activeInHierarchy());
    EXPECT_GT(StreamView::TotalFollower(), 100);
    stream->SuccessPanel->m_Button->Press();

    // The finished day's dialogue, tapped through, then the menu of day 2.
    g.w.Step(3);
    DialogManager* dialogue = DialogManager::Instance.Get();
    for (int i = 0; i < 8 && g.ui->m_MainMenu->alpha < 1; ++i) {
        dialogue->OnClickDialogBox();
        g.w.Step(3);
    }
    EXPECT_FLOAT_EQ(g.ui->m_MainMenu->alpha, 1);
    EXPECT_EQ(g.ui->m_DayText->text, "DAY 2");
    EXPECT_FALSE(g.loop->isNewDay);
}

TEST(DayFlowTest, TheSecondDaysRoomCleaningIsAMergeBoard) {
    Game g(1);
    EXPECT_EQ(g.ui->m_DayText->text, "DAY 2");
    g.ui->m_MakeoverButton->Press();
    g.w.Step(1);
    UnlockItemButton* roomClear = nullptr;
    for (const auto& card : g.ui->unlockItemButtons) {
        if (card->ItemType == ItemType::ROOM_CLEAR) roomClear = card.Get();
    }
    ASSERT_NE(roomClear, nullptr);
    EXPECT_EQ(roomClear->BottomColorUI.TargetTextOther->text, "MERGE");
    roomClear->GetComponent<Button>()->Press();
    g.w.Step(6);
    EXPECT_EQ(CamaraManager::Instance->CurrentViewType, ViewType::MERGE);
    auto* grid = FindObjectOfType<MergeGame::MergeGrid>();
    ASSERT_NE(grid, nullptr);
    int items = 0;
    for (const auto& item : grid->AllMergeItems) {
        if (item && item->MergeType() != MergeType::EMPTY && item->MergeType() != MergeType::STONE) ++items;
    }
    EXPECT_GT(items, 0);  // the authored first board is laid out
}
