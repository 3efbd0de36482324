// The shortcuts to opened types on the last day of a played week, in the game scene on each phone
// shape: at rest they leave every placed piece of the room in view, and every one of them is
// reached by taps (its group's button, then the shortcut) and leads to its type's row and back.
// Writes <build>/screenshots/shortcuts_*.png.
#include <gtest/gtest.h>

#include "avatar/ItemController.h"
#include "avatar/ItemHolder.h"
#include "avatar/PlayerController.h"
#include "avatar/RoomController.h"
#include "core/DataManager.h"
#include "core/ItemTypeHelper.h"
#include "core/RoomItemData.h"
#include "tests/scenes/GameScene.h"
#include "ui/OpenItemButton.h"
#include "ui/SelectItemButton.h"
#include "ui/ShortcutGroup.h"

namespace {
bool Shown(const Component* c) {
    return c && c->gameObject()->activeInHierarchy();
}
std::string Describe(const Rect& r) {
    return "(" + std::to_string(int(r.xMin())) + "," + std::to_string(int(r.yMin())) + ")-(" +
           std::to_string(int(r.xMax())) + "," + std::to_string(int(r.yMax())) + ")";
}

// Every type of the week won but the last day's last one, with a piece of every kind in the room.
void PlayedWeek() {
    Prefs::SetString(SaveKeys::ROOM_ITEM_DATA, RoomItemData{1, 1, 0, 1, 1}.ToJson());
}
// Every type up to the current day, all but the last of that day's.
void UnlockAllButOne(DataManager* data, int current) {
    for (int day = 0; day <= current; ++day) {
        const auto level = data->GetLevelData(day);
        const int entries = static_cast<int>(level->LevelItems.size());
        const bool last = day == current;
        for (int entry = 0; entry < entries - (last ? 1 : 0); ++entry)
            level->UnlockItemType(level->LevelItems[static_cast<size_t>(entry)].ItemTypeData->ItemType);
    }
}

// A finger's tap at the element's centre; false when something else is on top there.
bool Tap(GameScene& g, Component* c) {
    g.w.Step(0.02f);  // laid out as the player sees it
    const vec2 p = GameScene::RectOf(c).center();
    GameObject* hit = UiSystem::Get().Raycast(p);
    if (!hit || !hit->transform()->IsChildOf(c->transform())) return false;
    PointerInput::FeedDown(1, p);
    g.w.Step(0.05f);
    PointerInput::FeedUp(1, p);
    g.w.Step(0.05f);
    return true;
}
}  // namespace

TEST(ShortcutsTest, RestClearOfTheRoomAndEveryOneIsReachedByTaps) {
    for (const ScreenSize& size : kPhoneScreens) {
        SCOPED_TRACE(size.Name());
        GameScene g(size, 7, true, PlayedWeek);
        ASSERT_TRUE(g.gl->ok());
        UnlockAllButOne(DataManager::Instance.Get(), 7);
        g.Makeover();
        g.w.Step(0.5f);
        g.Shoot("shortcuts_rest");
        const auto pieces = g.RoomPieces();
        ASSERT_EQ(pieces.size(), 6u);  // five pieces and the sign
        ASSERT_EQ(g.ui->shortcutGroups.size(), 3u);
        for (const auto& group : g.ui->shortcutGroups) {
            ASSERT_TRUE(Shown(group.Get())) << group->gameObject()->name();
            const Rect r = GameScene::RectOf(group.Get());
            for (const auto& [name, piece] : pieces)
                EXPECT_TRUE(r.Intersect(piece).empty()) << group->gameObject()->name() << " over the " << name
                                                        << " " << Describe(r) << " / " << Describe(piece);
        }

        const Rect face = g.RectOf(g.loop->Player->transform()
                                       ->Find("Body/Torso/Neck/Head/Face")
                                       ->gameObject()
                                       ->GetComponent<SpriteRenderer>());
        int reached = 0;
        for (const auto& shortcut : g.ui->openItemButtons) {
            const ItemType type = shortcut->ItemType;
            SCOPED_TRACE(ToString(type));
            ShortcutGroup* group = nullptr;
            for (const auto& candidate : g.ui->shortcutGroups)
                if (candidate->Contains(shortcut.Get())) group = candidate.Get();
            ASSERT_TRUE(group);
            ASSERT_TRUE(Tap(g, group));
            g.w.Step(0.5f);
            if (reached == 0) g.Shoot("shortcuts_open");
            ASSERT_TRUE(Shown(shortcut.Get()));
            EXPECT_TRUE(GameScene::RectOf(shortcut.Get()).Intersect(face).empty())
                << "an open row covers her face";
            ASSERT_TRUE(Tap(g, shortcut.Get()));
            g.w.Step(1);
            EXPECT_EQ(g.loop->currentItemType, type);
            for (const auto& other : g.ui->shortcutGroups) EXPECT_FALSE(Shown(other.Get()));
            if (!Shown(g.ui->m_DoneButton.Get())) {  // an item row: a choice brings Done in
                ASSERT_TRUE(Shown(g.ui->m_SelectItemButtons[0].Get()));
                ASSERT_TRUE(Tap(g, g.ui->m_SelectItemButtons[0].Get()));
                g.w.Step(1);
            }
            ASSERT_TRUE(Shown(g.ui->m_DoneButton.Get()));
            g.ui->m_DoneButton->Press();
            g.w.Step(1.5f);
            ++reached;
        }
        EXPECT_EQ(reached, 15);
    }
}
