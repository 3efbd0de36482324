// The player's paths through the real game scene that once ended in a dead end or lost or gave
// away progress: restarts after cleaning, buying, the shortcuts, leaving a puzzle, a day left
// unended and the end of the week.
#include <gtest/gtest.h>

#include "avatar/ClothClear.h"
#include "avatar/FaceClear.h"
#include "avatar/ItemController.h"
#include "avatar/ItemHolder.h"
#include "avatar/PlayerController.h"
#include "avatar/RoomController.h"
#include "candy/DotsGrid.h"
#include "candy/MatchGameManager.h"
#include "candy/UnlockableItem.h"
#include "core/DataManager.h"
#include "core/RoomItemData.h"
#include "merge/MergeGameManager.h"
#include "merge/MergeGrid.h"
#include "merge/MergeItem.h"
#include "platform/app/BackButtons.h"
#include "platform/app/ScriptDump.h"
#include "platform/core/FindObjects.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiSystem.h"
#include "stream/StreamSelectionMenu.h"
#include "tests/scenes/ReturningGame.h"
#include "ui/OpenItemButton.h"
#include "ui/SelectItemButton.h"
#include "widgets/LevelProgression.h"

namespace {
bool Shown(Component* c) {
    return c && c->gameObject()->activeInHierarchy();
}
bool Shown(GameObject* g) {
    return g && g->activeInHierarchy();
}
SelectItemButton* Slot(UIManager* ui, ItemType type, int index) {
    for (const auto& slot : ui->m_SelectItemButtons) {
        if (slot && Shown(slot.Get()) && slot->ItemType == type && slot->ItemIndex == index)
            return slot.Get();
    }
    return nullptr;
}
int Coins() {
    return Prefs::GetInt(SaveKeys::TOTAL_COIN, 0);
}
std::vector<MergeType> MergeBoard() {
    std::vector<MergeType> kinds;
    if (auto* grid = FindObjectOfType<MergeGame::MergeGrid>()) {
        for (const auto& item : grid->AllMergeItems)
            kinds.push_back(item ? item->MergeType() : MergeType::EMPTY);
    }
    return kinds;
}
}  // namespace

TEST(PlayerPathTest, EachWonCleaningJobIsStillCleanAfterARestart) {
    MemoryStore save;
    {
        Game g(0, &save);
        g.Makeover();
        g.Win(ItemType::CLOTH_CLEAR);  // and the app closes before Done: nothing worn is saved
    }
    {
        Game g(0, &save);
        g.Makeover();
        g.Win(ItemType::FACE_CLEAR);
        g.ui->m_DoneButton->Press();
        g.w.Step(1);
    }
    Prefs::Install(&save);
    Prefs::SetInt(SaveKeys::CURRENT_LEVEL, 1);  // the room is cleaned on the second day
    {
        Game g(1, &save);
        g.Makeover();
        g.Win(ItemType::ROOM_CLEAR);
    }
    Game g(1, &save);
    g.w.Step(1);
    int garments = 0;
    for (ClothClear* cloth : FindObjectsOfType<ClothClear>()) {
        if (!Shown(cloth)) continue;
        ++garments;
        EXPECT_FLOAT_EQ(cloth->DirtStrength(), 0) << cloth->gameObject()->Path();
    }
    EXPECT_EQ(garments, 2);  // the shirt and the shorts she wears
    auto* face = FindObjectOfType<FaceClear>();
    ASSERT_NE(face, nullptr);
    EXPECT_FLOAT_EQ(face->SkinSpotStrength(), 0);
    ItemHolder* dirt = g.loop->Room->ItemController->GetItemHolder(ItemType::ROOM_CLEAR);
    ASSERT_NE(dirt, nullptr);
    EXPECT_FALSE(dirt->gameObject()->activeSelf());
}

TEST(PlayerPathTest, BuyingInTheItemRow) {
    // Day 1's hair row lists the styles of every day: 1 costs 40, 3 (a later day's) 90.
    struct Case {
        const char* name;
        int coins;
        int index;
        bool triedOnFirst;
        bool bought;
    };
    const Case cases[] = {
        {"one coin short", 39, 1, false, false},
        {"just enough", 40, 1, false, true},
        {"the style on show", 40, 1, true, true},
        {"a later day's style", 90, 3, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryStore save;
        {
            Game g(0, &save);
            Prefs::SetInt(SaveKeys::TOTAL_COIN, c.coins);
            g.Makeover();
            g.Win(ItemType::HAIR);
            SelectItemButton* slot = Slot(g.ui, ItemType::HAIR, c.index);
            ASSERT_NE(slot, nullptr);
            PlayerController* player = g.loop->Player.Get();
            if (c.triedOnFirst) {
                slot->GetComponent<Button>()->Press();
                ASSERT_EQ(player->CurrentItemData.HairIndex, c.index);
            }
            slot->m_CoinButton->Press();
            g.w.Step(0.5f);
            EXPECT_EQ(Coins(), c.bought ? 0 : c.coins);
            EXPECT_EQ(Prefs::GetInt(SaveKeys::ItemPrice(ItemType::HAIR, c.index), -1), c.bought ? 0 : -1);
            EXPECT_EQ(Shown(g.ui->m_Message.Get()), !c.bought);
            if (!c.bought) {
                EXPECT_NE(g.ui->m_MessageText->text.find("coins"), std::string::npos);
            }
            EXPECT_EQ(player->CurrentItemData.HairIndex == c.index, c.bought || c.triedOnFirst);
            EXPECT_EQ(Shown(slot->m_CoinButton.Get()), !c.bought);
            // The row marks the style she wears, refused or not.
            const int worn = player->ItemController->GetItemHolder(ItemType::HAIR)->ItemIndex;
            for (const auto& other : g.ui->m_SelectItemButtons) {
                if (Shown(other.Get()))
                    EXPECT_EQ(other->IsSelected(), other->ItemIndex == worn)
                        << "slot of style " << other->ItemIndex;
            }

            // Presses on the bought style keep it on and take nothing more.
            slot->GetComponent<Button>()->Press();
            slot->m_CoinButton->Press();
            EXPECT_EQ(Coins(), c.bought ? 0 : c.coins);
            g.ui->m_DoneButton->Press();
            g.w.Step(1);
            EXPECT_EQ(PlayerItemData::Load().HairIndex == c.index, c.bought);
        }
        // After a restart a bought style is still hers: no price on it.
        Game g(0, &save);
        g.Makeover();
        g.loop->OnItemOpen(ItemType::HAIR);
        SelectItemButton* slot = Slot(g.ui, ItemType::HAIR, c.index);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(Shown(slot->m_CoinButton.Get()), !c.bought);
    }
}

TEST(PlayerPathTest, DoneAfterTryingOnAStyleNotBoughtKeepsWhatSheWore) {
    Game g;
    g.Makeover();
    g.Win(ItemType::HAIR);
    PlayerController* player = g.loop->Player.Get();
    ItemHolder* hair = player->ItemController->GetItemHolder(ItemType::HAIR);
    const int before = hair->ItemIndex;
    Slot(g.ui, ItemType::HAIR, 2)->GetComponent<Button>()->Press();  // 60 coins, she has none
    EXPECT_EQ(hair->ItemIndex, 2);                                   // trying on is fine
    g.ui->m_DoneButton->Press();
    g.w.Step(1);
    EXPECT_NE(PlayerItemData::Load().HairIndex, 2);
    ASSERT_LT(before, 0);
    EXPECT_EQ(hair->ItemIndex, 0);  // she had none: the row's free style, never none
    EXPECT_EQ(Coins(), 0);
}

// Day 1's hair row: style 0 is free, 1 costs 40. Done keeps the last style she owns that was chosen
// in the row (a free one, or one bought with its price button), never none while the row has one.
TEST(PlayerPathTest, DoneKeepsTheLastOwnedStyleChosenInTheRow) {
    struct Press {
        int index;
        bool buy;
    };
    struct Case {
        const char* name;
        std::vector<Press> presses;
        int kept;
        int coins;
    };
    const Case cases[] = {
        {"the free one, then a priced one tried on", {{0, false}, {1, false}}, 0, 200},
        {"only a priced one tried on", {{1, false}}, 0, 200},
        {"the free one, then a priced one bought", {{0, false}, {1, true}}, 1, 160},
        {"a priced one bought, then another tried on", {{1, true}, {2, false}}, 1, 160},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game g;
        Prefs::SetInt(SaveKeys::TOTAL_COIN, 200);
        g.Makeover();
        g.Win(ItemType::HAIR);
        for (const Press& p : c.presses) {
            SelectItemButton* slot = Slot(g.ui, ItemType::HAIR, p.index);
            ASSERT_NE(slot, nullptr);
            (p.buy ? slot->m_CoinButton.Get() : slot->GetComponent<Button>())->Press();
            g.w.Step(0.5f);
        }
        g.ui->m_DoneButton->Press();
        g.w.Step(1);
        EXPECT_EQ(PlayerItemData::Load().HairIndex, c.kept);
        EXPECT_EQ(g.loop->Player->ItemController->GetItemHolder(ItemType::HAIR)->ItemIndex, c.kept);
        EXPECT_EQ(Coins(), c.coins);
    }
}

// A row opened from a shortcut has a way back before anything is chosen: Close, or the back key,
// leaves it as it was opened; the stream menu opened from the main menu closes the same way.
TEST(PlayerPathTest, ARowFromAShortcutAndTheStreamMenuCloseWithCloseAndTheBackKey) {
    for (bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "the back key" : "Close");
        Game g(1);  // the day the stream is offered on the menu
        Prefs::SetInt(SaveKeys::LevelUnlock(0, 2), 1);
        PlayerItemData saved;
        saved.HairIndex = 0;
        PlayerItemData::Save(saved);
        g.loop->OnIntroDone();
        g.Makeover();
        g.loop->OnItemOpen(ItemType::HAIR);
        g.w.Step(1);
        ASSERT_TRUE(Shown(g.ui->m_ItemRowCloseButton.Get()));
        EXPECT_FALSE(Shown(g.ui->m_DoneButton.Get()));
        Slot(g.ui, ItemType::HAIR, 1)->GetComponent<Button>()->Press();  // tried on, not bought
        g.w.Step(0.5f);
        if (backKey) {
            ASSERT_TRUE(BackButtons::Press());
        } else {
            g.ui->m_ItemRowCloseButton->Press();
        }
        g.w.Step(1);
        EXPECT_FALSE(Shown(g.ui->m_ItemMenu.Get()));
        EXPECT_TRUE(Shown(g.ui->m_ItemTypeScrollRect.Get()));
        EXPECT_EQ(PlayerItemData::Load().HairIndex, 0);
        EXPECT_EQ(g.loop->Player->ItemController->GetItemHolder(ItemType::HAIR)->ItemIndex, 0);
        // Tried on again after the close, it goes on again.
        g.loop->OnItemOpen(ItemType::HAIR);
        Slot(g.ui, ItemType::HAIR, 1)->GetComponent<Button>()->Press();
        EXPECT_EQ(g.loop->Player->ItemController->GetItemHolder(ItemType::HAIR)->ItemIndex, 1);
        g.ui->m_ItemRowCloseButton->Press();
        g.w.Step(1);

        g.ui->m_HomeButton->Press();
        g.w.Step(1);
        g.ui->m_StreamButton->Press();
        g.w.Step(1);
        StreamSelectionMenu* menu = g.ui->StreamSelectionMenu.Get();
        ASSERT_TRUE(Shown(menu->CloseButton.Get()));
        if (backKey) {
            ASSERT_TRUE(BackButtons::Press());
        } else {
            menu->CloseButton->Press();
        }
        g.w.Step(1);
        EXPECT_FALSE(Shown(menu));
        EXPECT_GT(g.ui->m_MainMenu->alpha, 0);
    }
}

// A room piece won for the first time stands in its view before any choice; a press on it keeps it.
TEST(PlayerPathTest, AFirstRoomPieceIsOnShowAndKeptWithAPress) {
    Game g(2);  // the couch's day
    g.Makeover();
    g.Win(ItemType::COUCH);
    ItemHolder* couch = g.loop->Room->ItemController->GetItemHolder(ItemType::COUCH);
    SelectItemButton* first = g.ui->m_SelectItemButtons[0].Get();
    EXPECT_EQ(couch->ItemIndex, first->ItemIndex);
    EXPECT_FALSE(Shown(g.ui->m_DoneButton.Get()));  // nothing chosen yet
    first->GetComponent<Button>()->Press();
    g.w.Step(1);
    ASSERT_TRUE(Shown(g.ui->m_DoneButton.Get()));
    g.ui->m_DoneButton->Press();
    g.w.Step(1);
    EXPECT_EQ(RoomItemData::Load().CouchIndex, first->ItemIndex);
}

TEST(PlayerPathTest, EveryShortcutLeadsToARowWithAWayBack) {
    Game g;
    // Every type of every day opened, but the first day's hair: the day is still being played.
    DataManager* data = DataManager::Instance.Get();
    for (int day = 0; day < data->LevelDataCount(); ++day) {
        const auto level = data->GetLevelData(day);
        for (size_t entry = 0; entry < level->LevelItems.size(); ++entry) {
            if (day == 0 && level->LevelItems[entry].ItemTypeData->ItemType == ItemType::HAIR) continue;
            Prefs::SetInt(SaveKeys::LevelUnlock(day, static_cast<int>(entry)), 1);
        }
    }
    g.Makeover();
    int visited = 0;
    for (const auto& shortcut : g.ui->openItemButtons) {
        if (!shortcut || !shortcut->IsActive) continue;
        SCOPED_TRACE(ToString(shortcut->ItemType));
        g.OpenGroupOf(shortcut.Get());
        ASSERT_TRUE(Shown(shortcut.Get()));
        shortcut->GetComponent<Button>()->Press();
        g.w.Step(1);
        if (!Shown(g.ui->m_DoneButton.Get())) {
            // An item row: choosing brings Done in.
            ASSERT_TRUE(Shown(g.ui->m_SelectItemButtons[0].Get()));
            g.ui->m_SelectItemButtons[0]->GetComponent<Button>()->Press();
            g.w.Step(1);
        }
        ASSERT_TRUE(Shown(g.ui->m_DoneButton.Get()));
        g.ui->m_DoneButton->Press();
        g.w.Step(1);
        EXPECT_TRUE(Shown(g.ui->m_HomeButton.Get()));
        EXPECT_TRUE(Shown(g.ui->m_ItemTypeScrollRect.Get()));
        ++visited;
    }
    EXPECT_EQ(visited, 15);  // every type the week offers
}

TEST(PlayerPathTest, LeavingACandyPuzzleKeepsWhatItPaidAndItsBoard) {
    Game g;
    g.Makeover();
    auto* match = Dazzlet::MatchGameManager::Instance.Get();
    g.Card(ItemType::HAIR)->GetComponent<Button>()->Press();
    g.w.Step(6);
    ASSERT_TRUE(Shown(g.ui->m_PuzzleBackButton.Get()));
    // A piggy broken by a chain, its coins still in the air when Back is pressed.
    match->BreakPiggy(vec3(0));
    match->StoreBoard();
    EXPECT_EQ(Coins(), 25);
    EXPECT_EQ(match->TotalCoinAmount(), 0);
    match->CurrentItem()->IncreamentAmount();
    const std::string board = Prefs::GetString(SaveKeys::CANDY_BOARD, "");
    ASSERT_FALSE(board.empty());
    g.ui->m_PuzzleBackButton->Press();
    g.w.Step(2);
    EXPECT_FALSE(Shown(g.ui->m_PuzzleBackButton.Get()));
    EXPECT_TRUE(Shown(g.ui->m_ItemTypeScrollRect.Get()));
    EXPECT_TRUE(Shown(g.ui->m_HomeButton.Get()));
    // Paid once, with the piggy: neither taken back nor paid again by the coins landing late.
    EXPECT_EQ(Coins(), 25);
    EXPECT_EQ(match->TotalCoinAmount(), 25);
    EXPECT_EQ(Prefs::GetInt(SaveKeys::LevelUnlock(0, 2), 0), 0);

    // A goal filled by candies still flying after the leave wins nothing.
    for (int i = 0; i < 20; ++i) match->CurrentItem()->IncreamentAmount();
    g.w.Step(6);
    EXPECT_EQ(Prefs::GetInt(SaveKeys::LevelUnlock(0, 2), 0), 0);
    EXPECT_TRUE(Shown(g.ui->m_ItemTypeScrollRect.Get()));

    // The next puzzle of the day starts its goal afresh on the board as it was left.
    int laidAfresh = 0;
    match->OnMatchGridInitialised.Subscribe([&](auto) { ++laidAfresh; });
    g.Card(ItemType::HAIR)->GetComponent<Button>()->Press();
    g.w.Step(6);
    EXPECT_EQ(match->CurrentItem()->currentAmount, 0);
    EXPECT_TRUE(Shown(g.ui->m_PuzzleBackButton.Get()));
    EXPECT_EQ(laidAfresh, 0);
    Dazzlet::CandyBoardData saved, now = match->Board->Snapshot();
    ASSERT_TRUE(Dazzlet::CandyBoardData::FromJson(board, saved, "board"));
    EXPECT_EQ(now.cells, saved.cells);
    EXPECT_EQ(Coins(), 25);
}

TEST(PlayerPathTest, LeavingTheMergePuzzleKeepsItsBoardForNextTime) {
    Game g(1);
    g.Makeover();
    g.Card(ItemType::ROOM_CLEAR)->GetComponent<Button>()->Press();
    g.w.Step(6);
    const std::vector<MergeType> board = MergeBoard();
    ASSERT_FALSE(board.empty());
    ASSERT_TRUE(Shown(g.ui->m_PuzzleBackButton.Get()));
    g.ui->m_PuzzleBackButton->Press();
    g.w.Step(2);
    EXPECT_TRUE(Shown(g.ui->m_ItemTypeScrollRect.Get()));
    EXPECT_TRUE(Shown(g.ui->m_HomeButton.Get()));
    EXPECT_EQ(Prefs::GetInt(SaveKeys::LevelUnlock(1, 0), 0) + Prefs::GetInt(SaveKeys::LevelUnlock(1, 1), 0) +
                  Prefs::GetInt(SaveKeys::LevelUnlock(1, 2), 0),
              0);
    g.Card(ItemType::ROOM_CLEAR)->GetComponent<Button>()->Press();
    g.w.Step(6);
    EXPECT_EQ(MergeBoard(), board);
}

TEST(PlayerPathTest, ADayLeftUnendedEndsOnTheNextMakeover) {
    Game g;
    for (int entry = 0; entry < 3; ++entry) Prefs::SetInt(SaveKeys::LevelUnlock(0, entry), 1);
    g.Makeover();
    EXPECT_FALSE(Shown(g.ui->m_ItemTypeScrollRect.Get()));  // no placeholder cards
    g.w.Step(5);
    ASSERT_TRUE(Shown(g.ui->DayCompleteMenu->gameObject()));
    g.ui->DayCompleteMenuButton->Press();
    EXPECT_EQ(Prefs::GetInt(SaveKeys::CURRENT_LEVEL, 0), 1);
}

TEST(PlayerPathTest, TheEndOfTheWeek) {
    const int days = 32;
    Game g(days);
    Prefs::SetInt(SaveKeys::LevelUnlock(0, 2), 1);  // she has opened hair,
    Prefs::SetInt(SaveKeys::LevelUnlock(0, 0), 1);  // cleaned her face
    Prefs::SetInt(SaveKeys::LevelUnlock(2, 0), 1);  // and opened a piece of her room
    g.loop->OnIntroDone();
    EXPECT_EQ(g.ui->m_DayText->text, "DAY 32");
    EXPECT_EQ(ScriptDump::Build()["day"], 32);  // scripts read the day the menu names
    EXPECT_TRUE(Shown(g.ui->m_WeekComplete.Get()));
    LevelProgression* week = g.ui->LevelProgression.Get();
    for (const auto& point : week->ProgressionPoints) EXPECT_EQ(point->color, week->TargetColor);

    g.Makeover();
    EXPECT_TRUE(Shown(g.ui->m_ItemTypeScrollRect.Get()));  // the first day's boards, to play again
    EXPECT_FALSE(Shown(g.ui->m_Message.Get()));  // their cards say what is left, in the note's place
    EXPECT_TRUE(Shown(g.ui->m_HomeButton.Get()));
    // The note leaves the shortcut groups it points to clear, and goes once one is opened.
    g.w.Step(0.5f);
    UiSystem::Get().UpdateLayout();
    const Rect note = UiSystem::ScreenRect(dynamic_cast<RectTransform*>(g.ui->m_Message->transform()));
    for (const auto& group : g.ui->shortcutGroups) {
        if (!group || !Shown(group.Get()) || !Shown(g.ui->m_Message.Get())) continue;
        const Rect button = UiSystem::ScreenRect(dynamic_cast<RectTransform*>(group->transform()));
        EXPECT_TRUE(note.Intersect(button).empty()) << group->gameObject()->name();
    }
    OpenItemButton* hair = nullptr;
    for (const auto& shortcut : g.ui->openItemButtons) {
        if (shortcut && shortcut->ItemType == ItemType::HAIR) hair = shortcut.Get();
    }
    g.OpenGroupOf(hair);
    ASSERT_TRUE(Shown(hair));
    EXPECT_FALSE(Shown(g.ui->m_Message.Get()));
    hair->GetComponent<Button>()->Press();
    g.w.Step(1);
    Slot(g.ui, ItemType::HAIR, 0)->GetComponent<Button>()->Press();
    g.w.Step(1);
    g.ui->m_DoneButton->Press();
    g.w.Step(6);
    EXPECT_FALSE(Shown(g.ui->DayCompleteMenu->gameObject()));  // no day left to end
    EXPECT_TRUE(Shown(g.ui->m_HomeButton.Get()));
    g.OpenGroupOf(hair);  // her shortcuts are offered again
    EXPECT_TRUE(Shown(hair));
    EXPECT_EQ(Prefs::GetInt(SaveKeys::CURRENT_LEVEL, 0), days);
}

// After the last day, a past day's candy boards come back one day at a time: each pays the small
// reward once, on its own layout with the day's saved board left alone, and the round's last win
// ends as a day does, with a stream.
TEST(PlayerPathTest, AfterTheLastDayPastBoardsPayAgainADayAtATime) {
    const int days = 32;
    Game g(days);
    Prefs::SetString(SaveKeys::CANDY_BOARD, "kept");
    g.loop->OnIntroDone();
    g.Makeover();
    // Day 1 comes back without its cleaning jobs: the hair.
    ASSERT_EQ(g.ui->unlockItemButtons.size(), 1u);
    auto* match = Dazzlet::MatchGameManager::Instance.Get();
    g.Card(ItemType::HAIR)->GetComponent<Button>()->Press();
    g.w.Step(0.5f);
    EXPECT_TRUE(match->IsDaily());
    g.loop->OnRequiredItemTargetComplete();
    g.w.Step(6);
    EXPECT_EQ(Prefs::GetInt(SaveKeys::TOTAL_COIN, 0), g.loop->EncoreCoins);
    EXPECT_EQ(Prefs::GetInt(SaveKeys::ENCORE_DAY, 0), 1);  // the round is closed: day 2 is next
    ASSERT_TRUE(g.ui->m_ItemMenu->activeInHierarchy());    // her hair row, to spend the coins
    Slot(g.ui, ItemType::HAIR, 0)->GetComponent<Button>()->Press();
    g.w.Step(1);
    g.ui->m_DoneButton->Press();
    g.w.Step(6);
    ASSERT_TRUE(Shown(g.ui->DayCompleteMenu->gameObject()));
    g.ui->DayCompleteMenuButton->Press();
    g.w.Step(1);
    EXPECT_TRUE(Shown(g.ui->StreamSelectionMenu->gameObject()));
    EXPECT_EQ(Prefs::GetInt(SaveKeys::CURRENT_LEVEL, 0), days);
    EXPECT_EQ(Prefs::GetString(SaveKeys::CANDY_BOARD, ""), "kept");

    // Day 2's shirt and shorts: one won leaves the other open, and the round goes on.
    g.loop->OnGameStart(GameState::HOME);
    g.Makeover();
    ASSERT_EQ(g.ui->unlockItemButtons.size(), 2u);
    g.Win(ItemType::SHIRT);
    Slot(g.ui, ItemType::SHIRT, 0)->GetComponent<Button>()->Press();
    g.w.Step(1);
    g.ui->m_DoneButton->Press();
    g.w.Step(6);
    EXPECT_FALSE(Shown(g.ui->DayCompleteMenu->gameObject()));
    EXPECT_EQ(Prefs::GetInt(SaveKeys::TOTAL_COIN, 0), 2 * g.loop->EncoreCoins);
    EXPECT_EQ(Prefs::GetInt(SaveKeys::ENCORE_DAY, 0), 1);
    ASSERT_NE(g.Card(ItemType::SHIRT), nullptr);
    EXPECT_FALSE(g.Card(ItemType::SHIRT)->InputActive);
    EXPECT_TRUE(g.Card(ItemType::SHORT)->InputActive);
    // GO LIVE now goes as well as the round so far: half of its boards won.
    g.loop->OnGameStart(GameState::STREAM);
    EXPECT_FLOAT_EQ(g.loop->streamRate, 0.5f);
    g.loop->OnGameStart(GameState::HOME);
    g.Makeover();
    // Left unwon, a board pays nothing.
    g.Card(ItemType::SHORT)->GetComponent<Button>()->Press();
    g.w.Step(0.5f);
    g.loop->OnPuzzleBack();
    g.w.Step(1);
    EXPECT_EQ(Prefs::GetInt(SaveKeys::TOTAL_COIN, 0), 2 * g.loop->EncoreCoins);
    EXPECT_TRUE(g.Card(ItemType::SHORT)->InputActive);
}
