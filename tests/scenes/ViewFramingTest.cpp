// What the camera frames on each screen of the makeover, in the game scene on each phone shape:
// every type's picker shows what is being tried on, whole and clear of the interface, with the room
// filling the screen around it, and each cleaning job is watched while it plays. Writes
// <build>/screenshots/picker_*.png and clean_*.png.
#include <gtest/gtest.h>

#include "avatar/ItemController.h"
#include "avatar/ItemHolder.h"
#include "avatar/PlayerController.h"
#include "avatar/RoomController.h"
#include "candy/UIManager.h"
#include "core/ItemTypeHelper.h"
#include "platform/core/FindObjects.h"
#include "platform/ui/Image.h"
#include "tests/scenes/GameScene.h"
#include "ui/OpenItemButton.h"
#include "ui/SelectItemButton.h"

namespace {
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.xMin() >= outer.xMin() - 0.5f && inner.yMin() >= outer.yMin() - 0.5f &&
           inner.xMax() <= outer.xMax() + 0.5f && inner.yMax() <= outer.yMax() + 0.5f;
}
Rect Union(const Rect& a, const Rect& b) {
    if (a.empty()) return b;
    return Rect::MinMax(std::min(a.xMin(), b.xMin()), std::min(a.yMin(), b.yMin()),
                        std::max(a.xMax(), b.xMax()), std::max(a.yMax(), b.yMax()));
}
std::string Describe(const Rect& r) {
    return "(" + std::to_string(int(r.xMin())) + "," + std::to_string(int(r.yMin())) + ")-(" +
           std::to_string(int(r.xMax())) + "," + std::to_string(int(r.yMax())) + ")";
}

// The part of her or of the room that a type changes, as drawn now.
Rect Subject(GameScene& g, ItemType type) {
    Transform* avatar = g.loop->Player->transform();
    auto part = [&](const char* path) {
        Transform* t = avatar->Find(path);
        return t ? g.RectOf(t->gameObject()->GetComponent<SpriteRenderer>()) : Rect();
    };
    if (!ItemTypeHelper::IsPlayerType(type)) {
        ItemHolder* holder = g.loop->Room->ItemController->GetItemHolder(type);
        Rect r;
        for (SpriteRenderer* s : holder->gameObject()->GetComponentsInChildren<SpriteRenderer>()) {
            if (s->gameObject()->activeInHierarchy()) r = Union(r, g.RectOf(s));
        }
        if (type == ItemType::LIGHT) {  // its cord runs on above the wall's top
            Transform* wall = g.loop->Room->transform()->Find("BackWall");
            const float ceiling = g.RectOf(wall->gameObject()->GetComponent<SpriteRenderer>()).yMax();
            r = Rect::MinMax(r.xMin(), r.yMin(), r.xMax(), std::min(r.yMax(), ceiling));
        }
        return r;
    }
    switch (type) {
        case ItemType::FACE:
        case ItemType::HAIR:
        case ItemType::FACE_CLEAR:
            return part("Body/Torso/Neck/Head/Face");
        case ItemType::SHOE:
            return Union(part("Body/Torso/ThighLeft/ShinLeft/FootLeft"),
                         part("Body/Torso/ThighRight/ShinRight/FootRight"));
        default:  // what she wears on her body: torso to knees
            return Union(part("Body/Torso"),
                         Union(part("Body/Torso/ThighLeft"), part("Body/Torso/ThighRight")));
    }
}

// Wall, ceiling and floor together, as drawn now: whatever the view, they fill the screen.
Rect Backdrop(GameScene& g) {
    Rect r;
    for (const char* name : {"Floor", "BackWall", "Ceiling"}) {
        Transform* t = g.loop->Room->transform()->Find(name);
        if (t) r = Union(r, g.RectOf(t->gameObject()->GetComponent<SpriteRenderer>()));
    }
    return r;
}

// The interface a player reads or taps on the picker: the item row, Done, the shortcuts, Home and
// the coin counter.
std::vector<std::pair<std::string, Rect>> PickerInterface(GameScene& g) {
    std::vector<std::pair<std::string, Rect>> out;
    auto add = [&](const std::string& name, Component* c) {
        if (c && UiSystem::IsVisible(c->gameObject())) out.emplace_back(name, GameScene::RectOf(c));
    };
    add("item row", g.ui->m_ItemMenu->transform());
    add("Done", g.ui->m_DoneButton.Get());
    add("Home", g.ui->m_HomeButton.Get());
    for (const auto& open : g.ui->openItemButtons) add("shortcut " + ToString(open->ItemType), open.Get());
    if (auto* coins = FindObjectOfType<Dazzlet::UIManager>()) add("coins", coins);
    return out;
}
}  // namespace

TEST(ViewFramingTest, EveryPickerShowsWhatIsTriedOnClearOfTheInterface) {
    const ItemType kTypes[] = {ItemType::FACE,   ItemType::HAIR,  ItemType::HOODIE, ItemType::SKIRT,
                               ItemType::SHIRT,  ItemType::SHORT, ItemType::SHOE,   ItemType::DRESSER,
                               ItemType::WINDOW, ItemType::COUCH, ItemType::LIGHT,  ItemType::WALLART};
    for (const ScreenSize& size : kPhoneScreens) {
        GameScene g(size, 6, true);  // the last day: every shortcut is on the screen
        ASSERT_TRUE(g.gl->ok());
        g.Makeover();
        for (const auto& open : g.ui->openItemButtons) open->SetActive();
        for (ItemType type : kTypes) {
            // Nothing placed yet: the row's first piece stands in the view.
            const bool room = !ItemTypeHelper::IsPlayerType(type);
            if (room) g.loop->Room->UpdateItem(type, -1);
            g.loop->OnItemOpen(type);
            if (room) {
                const SelectItemButton* first = g.ui->m_SelectItemButtons[0].Get();
                EXPECT_EQ(g.loop->Room->ItemController->GetItemHolder(type)->ItemIndex, first->ItemIndex)
                    << ToString(type);
                EXPECT_EQ(first->m_BoderColor.TargetImage->color, first->m_BoderColor.CompletedColor)
                    << ToString(type) << " is not marked as on show";
            }
            g.ui->DoneButtonSetActive(0);
            g.w.Step(1.2f);
            g.Shoot("picker_" + ToString(type));
            const Rect subject = Subject(g, type);
            ASSERT_FALSE(subject.empty()) << ToString(type);
            EXPECT_TRUE(Inside(subject, g.ScreenRect()))
                << ToString(type) << " " << Describe(subject) << " on " << g.Where();
            // Her head is whole on screen or not there at all: never cut by the view's edge.
            Transform* head = g.loop->Player->transform()->Find("Body/Torso/Neck/Head");
            ASSERT_NE(head, nullptr);
            const Rect face = g.RectOf(head->gameObject()->GetComponent<SpriteRenderer>());
            const Rect shown = face.Intersect(g.ScreenRect());
            const bool none = shown.empty() || shown.width * shown.height < 1;
            EXPECT_TRUE(none || Inside(face, g.ScreenRect()))
                << ToString(type) << ": her head " << Describe(face) << " cut by the edge on " << g.Where();
            const Rect backdrop = Backdrop(g);
            EXPECT_TRUE(Inside(g.ScreenRect(), backdrop))
                << ToString(type) << ": empty background beside the room " << Describe(backdrop) << " on "
                << g.Where();
            for (const auto& [name, r] : PickerInterface(g)) {
                const Rect over = subject.Intersect(r);
                EXPECT_LT(over.width * over.height, 0.05f * subject.width * subject.height)
                    << ToString(type) << " under " << name << " " << Describe(subject) << " / " << Describe(r)
                    << " on " << g.Where();
            }
            g.ui->OnItemUpdateDone();
            g.w.Step(0.5f);
        }
    }
}

TEST(ViewFramingTest, EachCleaningIsWatchedWhileItPlays) {
    struct Job {
        int day;
        ItemType type;
        ItemType part;  // what the cleaning changes
    };
    for (const ScreenSize& size : kPhoneScreens) {
        for (Job job :
             {Job{0, ItemType::FACE_CLEAR, ItemType::FACE}, Job{0, ItemType::CLOTH_CLEAR, ItemType::SHIRT},
              Job{1, ItemType::ROOM_CLEAR, ItemType::SHIRT}}) {
            GameScene g(size, job.day, true);
            g.Makeover();
            g.Win(job.type, 0.8f);  // the win, then the cleaning under way
            g.Shoot("clean_" + ToString(job.type));
            const Rect subject = Subject(g, job.part);
            EXPECT_TRUE(Inside(subject, g.ScreenRect()))
                << ToString(job.type) << " " << Describe(subject) << " on " << g.Where();
            EXPECT_GT(subject.height, 0.2f * size.height) << ToString(job.type) << " on " << g.Where();
        }
    }
}
