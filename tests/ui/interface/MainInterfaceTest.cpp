/*
 * Loads the authored interface templates, draws them offscreen at 540 × 960 and checks that
 * references are bound, widgets are visible and taps arrive. Screen540 holds the world, the GL
 * context and the assets; MainInterfaceOn540 adds one laid-out copy of the main interface. Drawn
 * checks compare a pixel of a widget with the plain camera background: near it means nothing was
 * drawn there. The tests call the UIManager as the day loop would, because its events alone lead
 * to no next screen here. The binding test instead walks the registered fields of every component
 * in the tree.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "core/ItemData.h"
#include "core/ItemTypeData.h"
#include "core/LevelData.h"
#include "core/StreamData.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/Prefab.h"
#include "platform/content/TextTable.h"
#include "platform/core/Instantiate.h"
#include "platform/core/TypeInfo.h"
#include "platform/input/PointerInput.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiSystem.h"
#include "stream/StreamPlayButton.h"
#include "stream/StreamSelectionMenu.h"
#include "tests/platform/render/OffscreenGl.h"
#include "tests/support/TestWorld.h"
#include "ui/OpenItemButton.h"
#include "ui/SelectItemButton.h"
#include "ui/ShortcutGroup.h"
#include "ui/UIManager.h"
#include "ui/UnlockItemButton.h"
#include "widgets/LevelProgression.h"
#include "widgets/ObjectivePanel.h"

namespace fs = std::filesystem;

namespace {
// Half of 1080 × 1920 in both directions, the reference resolution the banner test sets.
constexpr int kWidth = 540;
constexpr int kHeight = 960;
// Every "was it drawn" check rests on this colour. A widget that has nearly the same colour at its
// sampled point would count as missing.
const Color kBackground = *Color::FromHex("#FBE3EC");

// Allows six steps out of 255 on each channel to absorb rounding and blending. Alpha is not
// compared.
bool Near(const Color& a, const Color& b, float eps = 6.0f / 255) {
    return std::abs(a.r - b.r) <= eps && std::abs(a.g - b.g) <= eps && std::abs(a.b - b.b) <= eps;
}
Rect ScreenRectOf(Component* c) {
    // The cast gives null for an object without a RectTransform, so this is for UI components
    // only.
    return UiSystem::ScreenRect(dynamic_cast<RectTransform*>(c->transform()));
}
bool Shown(Component* c) {
    // Counts a widget under an inactive parent as hidden, and a null one too. It knows nothing of
    // alpha: a menu faded to 0 still counts as shown, which is why tests also look at pixels.
    return c && c->gameObject()->activeInHierarchy();
}

// The real templates on a 540 × 960 screen, drawn offscreen over a plain camera background.
struct Screen540 {
    TestWorld tw;
    // As a member, the GL context is created before the constructor body installs the renderer.
    // Tests that read pixels first check gl.ok().
    OffscreenGl gl{kWidth, kHeight};
    AssetDatabase* assets = nullptr;

    Screen540() {
        // Gives pointer input the same size as the drawn image, so that rectangles, taps and
        // pixels share one set of coordinates.
        PointerInput::SetScreenSize(kWidth, kHeight);
        RenderSystem::Install(tw.world());
        assets = &AssetDatabase::Of(tw.world());
        assets->SetRoots(fs::path(MAKEOVER_SOURCE_DIR) / "content", fs::path(MAKEOVER_BINARY_DIR) / "cooked");
        GameObject::New("Camera")->AddComponent<Camera>()->backgroundColor = kBackground;
    }
    GameObject* Copy(const std::string& id, Transform* parent = nullptr) {
        auto prefab = assets->Load<Prefab>(id);
        // Null when the template cannot be loaded; callers assert on that before using the copy.
        return prefab ? Instantiate(prefab, parent) : nullptr;
    }
    // Drawn and written next to the build for a look.
    Screenshot Shoot(const std::string& name) {
        // One step first, so that changes made just before the call are laid out in the picture.
        tw.Step();
        Screenshot shot = Screenshot::Capture(kWidth, kHeight);
        std::string error;
        // A failed write marks the test as failed but does not stop it; the pixels are still
        // returned and checked.
        EXPECT_TRUE(shot.WritePng(fs::path(MAKEOVER_BINARY_DIR) / ("interface_" + name + ".png"), error))
            << error;
        return shot;
    }
    static Color At(const Screenshot& shot, Component* c, vec2 at = {0.5f, 0.5f}) {
        // `at` is a fraction of the widget's rectangle: with its minimum at (100, 200) and a size
        // of 80 × 40, {0.2, 0.5} reads pixel (116, 220). The rectangle is taken now and not at
        // capture, so a step between the two could make this read the wrong place.
        Rect r = ScreenRectOf(c);
        vec2 p = r.min() + r.size() * at;
        return shot.Pixel(int(p.x), int(p.y));
    }
};

// The main interface copied onto that screen and laid out once, as each screen test starts.
struct MainInterfaceOn540 : Screen540 {
    UIManager* ui = nullptr;

    MainInterfaceOn540() {
        // The pointer stays null when the template fails to load or has no manager, which each
        // test asserts before going on.
        if (GameObject* root = Copy("templates/ui/MainInterface")) ui = root->GetComponent<UIManager>();
        tw.Step();
    }
};

bool OnScreen(Component* c) {
    Rect r = ScreenRectOf(c);
    // The whole rectangle must lie inside the screen, with half a pixel to spare for rounding.
    // Whether the widget is active is a separate question, answered by Shown.
    return r.min().x >= -0.5f && r.min().y >= -0.5f && r.max().x <= kWidth + 0.5f &&
           r.max().y <= kHeight + 0.5f;
}

// Every reference field of every component in the tree, lists and records included, that points
// at nothing; `optional` names the ones left empty on purpose ("Type.field").
void CollectUnbound(const TypeInfo& type, void* owner, const std::string& where,
                    const std::set<std::string>& optional, std::vector<std::string>& out);

// Checks one value by its kind and calls itself for list elements, so nested lists work as well. A
// record goes back to CollectUnbound, hence the declaration above. The path grows on the way down:
// an empty third element of the list `items` in a component T on object Box is reported as
// "Box/T.items[2]".
void CheckValue(const FieldType& ft, void* value, const std::string& where,
                const std::set<std::string>& optional, std::vector<std::string>& out) {
    switch (ft.kind) {
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef:
            if (!ft.getRef(value)) out.push_back(where);
            break;
        case FieldKind::List:
            // An empty list reports nothing, which is why the binding test asserts the sizes of
            // the important lists itself.
            for (size_t i = 0; i < ft.size(value); ++i)
                CheckValue(*ft.element, ft.at(value, i), where + "[" + std::to_string(i) + "]", optional,
                           out);
            break;
        case FieldKind::Record:
            if (const TypeInfo* record = ft.record()) CollectUnbound(*record, value, where, optional, out);
            break;
        default:
            break;
    }
}

void CollectUnbound(const TypeInfo& type, void* owner, const std::string& where,
                    const std::set<std::string>& optional, std::vector<std::string>& out) {
    // Climbs the base types, so inherited fields are checked too. An exemption is matched against
    // the type that declares the field: "Selectable.targetGraphic" covers every type derived from
    // Selectable.
    for (const TypeInfo* t = &type; t; t = t->base) {
        for (const FieldInfo& f : t->fields) {
            if (optional.count(t->name + "." + f.name)) continue;
            CheckValue(*f.type, f.address(owner), where + "." + f.name, optional, out);
        }
    }
}

std::vector<std::string> Unbound(GameObject* root, const std::set<std::string>& optional) {
    std::vector<std::string> out;
    // Walks the tree with a stack of its own and without asking whether an object is active, so
    // panels that start hidden are checked as well.
    std::vector<Transform*> stack{root->transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        for (int i = 0; i < t->childCount(); ++i) stack.push_back(t->GetChild(i));
        for (const auto& c : t->gameObject()->components()) {
            // typeid on the dereferenced component gives its real class, not the Component base. A
            // class without registration has no field list and is passed over.
            const TypeInfo* type = TypeRegistry::Find(std::type_index(typeid(*c)));
            if (type)
                CollectUnbound(*type, c.get(), t->gameObject()->name() + "/" + type->name, optional, out);
        }
    }
    return out;
}

// Left empty on purpose: buttons find or draw their own image, punches animate their own object,
// and the selection border has no labels.
const std::set<std::string> kOptional = {"Selectable.targetGraphic", "UIAnimation._transform",
                                         "ItemButtonColor.TargetTextNumber",
                                         "ItemButtonColor.TargetTextOther", "ItemButton.Button"};

int DayCount() {
    int n = 0;
    for (const auto& e : fs::directory_iterator(fs::path(MAKEOVER_SOURCE_DIR) / "content/data/days"))
        n += e.path().extension() == ".json";
    return n;
}
}  // namespace

TEST(MainInterfaceTest, EveryReferenceIsBound) {
    // Uses the plain screen and takes no step, so the interface is seen as it is straight after
    // being copied.
    Screen540 s;
    GameObject* root = s.Copy("templates/ui/MainInterface");
    ASSERT_NE(root, nullptr);
    auto* ui = root->GetComponent<UIManager>();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(UIManager::Instance.Get(), ui);
    EXPECT_TRUE(root->GetComponent<Canvas>());
    // ADD_FAILURE does not end the test, so one run lists every unbound field.
    for (const std::string& field : Unbound(root, kOptional)) ADD_FAILURE() << "unbound: " << field;
    ASSERT_TRUE(ui->StreamSelectionMenu && ui->LevelProgression && ui->m_ItemTypeScrollRect &&
                ui->m_DoneButton);
    EXPECT_FALSE(ui->StreamSelectionMenu->gameObject()->activeSelf());
    EXPECT_EQ(ui->StreamSelectionMenu->StreamPlayButtons.size(), 2u);

    // One shortcut per item type, none allowed yet.
    std::set<ItemType> types;
    for (const auto& open : ui->openItemButtons) {
        ASSERT_TRUE(open);
        EXPECT_FALSE(open->IsActive);
        EXPECT_TRUE(open->Image->sprite) << ToString(open->ItemType);
        EXPECT_TRUE(open->GetComponent<CanvasGroup>()) << ToString(open->ItemType);
        types.insert(open->ItemType);
    }
    // The set keeps each type once, so a copied shortcut that kept its neighbour's type would
    // bring the count below 15.
    EXPECT_EQ(types.size(), 15u);
    EXPECT_FALSE(types.count(ItemType::NONE));

    // Each slot buys through its own coin button and marks itself with its own border.
    ASSERT_EQ(ui->m_SelectItemButtons.size(), 10u);
    for (const auto& slot : ui->m_SelectItemButtons) {
        Transform* own = slot->transform();
        // Were both the same button, a tap on the price could not be told from a tap on the item.
        EXPECT_NE(slot->m_CoinButton.Get(), slot->GetComponent<Button>());
        // A part can be bound and still belong to a neighbouring slot, which the null check above
        // cannot notice. Each part must therefore lie below its own slot.
        for (Component* part :
             std::initializer_list<Component*>{slot->Image.Get(), slot->m_CoinButton.Get(),
                                               slot->m_CoinText.Get(), slot->m_BoderColor.TargetImage.Get()})
            EXPECT_TRUE(part->transform()->IsChildOf(own)) << slot->gameObject()->name();
    }
    // As many cards as a day can have types, each with its own labels and pills.
    Transform* content = ui->m_ItemTypeScrollRect->content.Get();
    ASSERT_TRUE(content);
    ASSERT_EQ(content->childCount(), 5);
    for (int i = 0; i < content->childCount(); ++i) {
        Transform* own = content->GetChild(i);
        auto* card = own->gameObject()->GetComponent<UnlockItemButton>();
        ASSERT_TRUE(card) << i;
        for (const ItemButtonColor* c : {&card->HeaderColorUI, &card->BottomColorUI}) {
            ASSERT_TRUE(c->TargetTextNumber && c->TargetTextOther) << i;
            EXPECT_TRUE(c->TargetTextNumber->transform()->IsChildOf(own)) << i;
            EXPECT_TRUE(c->TargetTextOther->transform()->IsChildOf(own)) << i;
            EXPECT_TRUE(c->TargetImage->transform()->IsChildOf(own)) << i;
        }
        EXPECT_TRUE(card->m_BottomIconImage->transform()->IsChildOf(own)) << i;
    }
    // One point per day of a week, and the days make whole weeks.
    const int points = static_cast<int>(ui->LevelProgression->ProgressionPoints.size());
    ASSERT_GT(points, 0);
    // With 4 points, 8 days would pass, while 9 would leave a remainder of 1 and fail.
    EXPECT_EQ(DayCount() % points, 0);
    // The Done image slides by its pivot, so it must not stretch with its button.
    auto* doneImage = dynamic_cast<Image*>(ui->m_DoneButton->targetGraphic.Get());
    ASSERT_TRUE(doneImage);
    // The image sits on an object of its own, so sliding it leaves the button's rectangle alone.
    // Equal anchors give it a fixed size.
    EXPECT_NE(doneImage->gameObject(), ui->m_DoneButton->gameObject());
    auto* doneRect = dynamic_cast<RectTransform*>(doneImage->transform());
    EXPECT_EQ(doneRect->anchorMin(), doneRect->anchorMax());
}

// Goes through the first day in order: main menu, item cards, item row, Done, shortcuts and the
// day-complete panel. Each stage builds on the state the last one left, so the order of the blocks
// matters.
TEST(MainInterfaceTest, DayOneReadsOnASmallScreen) {
    MainInterfaceOn540 s;
    ASSERT_TRUE(s.gl.ok());
    ASSERT_NE(s.ui, nullptr);
    UIManager* ui = s.ui;

    // Main menu of the first day.
    ui->MainMenuSetActive(true, 1, 100);
    // Counts from zero, unlike the menu above: day 1 is point 0.
    ui->LevelProgression->Show(0);
    Screenshot menu = s.Shoot("main_menu");
    EXPECT_EQ(ui->m_DayText->text, "DAY 1");
    EXPECT_EQ(ui->m_FollowersText->text, "100");
    EXPECT_FALSE(Shown(ui->m_StreamButton.Get()));
    EXPECT_FALSE(Shown(ui->m_HomeButton.Get()));
    for (Component* c :
         std::initializer_list<Component*>{ui->m_DayText.Get(), ui->m_FollowersText.Get(),
                                           ui->m_MakeoverButton.Get(), ui->LevelProgression.Get()}) {
        EXPECT_TRUE(OnScreen(c)) << c->gameObject()->name();
        EXPECT_FALSE(Near(Screen540::At(menu, c), kBackground)) << c->gameObject()->name();
    }
    // A hidden button still has a rectangle, so its place can be sampled, and it must show bare
    // background.
    EXPECT_TRUE(Near(Screen540::At(menu, ui->m_StreamButton.Get()), kBackground));
    // The player marker stands on the first day, the goal marker on the last.
    auto* first = ui->LevelProgression->ProgressionPoints.front().Get();
    auto* last = ui->LevelProgression->ProgressionPoints.back().Get();
    // The markers are bound as game objects and not as components, so ScreenRectOf does not fit
    // them.
    auto pin = [](GameObject* g) {
        return UiSystem::ScreenRect(dynamic_cast<RectTransform*>(g->transform()));
    };
    EXPECT_NEAR(pin(ui->LevelProgression->PlayerPoint.Get()).center().x, ScreenRectOf(first).center().x, 1);
    EXPECT_NEAR(pin(ui->LevelProgression->TargetPoint.Get()).center().x, ScreenRectOf(last).center().x, 1);

    // Makeover: the day's three item types in cards, the remaining cards hidden.
    ui->m_MakeoverButton->onClick.Invoke(ui->m_MakeoverButton->gameObject());
    ui->MainMenuSetActive(false, 1);
    auto day = s.assets->Load<LevelData>("data/days/day_00");
    ASSERT_TRUE(day);
    auto types = day->GetItemTypeDatas();
    ui->SetItemTypeButton(types);
    ASSERT_EQ(ui->unlockItemButtons.size(), types.size());
    Screenshot cards = s.Shoot("item_types");
    for (size_t i = 0; i < types.size(); ++i) {
        UnlockItemButton* card = ui->unlockItemButtons[i].Get();
        EXPECT_TRUE(Shown(card) && OnScreen(card)) << i;
        // The type's name is a text key, so the card is compared with the looked-up text, while
        // the price appears as a plain number.
        EXPECT_EQ(card->HeaderColorUI.TargetTextOther->text, Texts::Get(types[i]->ItemName));
        EXPECT_EQ(card->BottomColorUI.TargetTextNumber->text, std::to_string(types[i]->Price));
        EXPECT_FALSE(Near(Screen540::At(cards, card->Image.Get()), kBackground)) << i;
    }
    Transform* content = ui->m_ItemTypeScrollRect->content.Get();
    // The cards that are not needed start right after the used ones: with three types, children 3
    // and 4.
    for (int i = static_cast<int>(types.size()); i < content->childCount(); ++i)
        EXPECT_FALSE(content->GetChild(i)->gameObject()->activeSelf()) << i;
    EXPECT_TRUE(Near(Screen540::At(cards, ui->m_DayText.Get()), kBackground));  // the menu is faded out

    auto hair = day->GetItemDatas(ItemType::HAIR);
    ASSERT_FALSE(hair.empty());

    // A type with more looks than the row fits scrolls: every look has its slot, and the row opens
    // with the one worn in view.
    std::vector<std::shared_ptr<ItemData>> many;
    for (int i = 0; i < 9; ++i) {
        // Copies, so that the new indices do not reach the loaded assets. The looks repeat in
        // turn: with four of them, items 4 and 8 would both be look 0.
        many.push_back(std::make_shared<ItemData>(*hair[size_t(i) % hair.size()]));
        many.back()->ItemIndex = i;
    }
    ui->ShowItemButton(many, 8);
    // Gives the row time to reach its place before anything is measured.
    s.tw.Step(0.6f);
    const Rect view = ScreenRectOf(ui->m_ItemRowScrollRect->viewport.Get());
    auto inView = [&](Component* c) {
        // Compares left and right edges only, as the row scrolls sideways.
        Rect r = ScreenRectOf(c);
        return r.min().x >= view.min().x - 0.5f && r.max().x <= view.max().x + 0.5f;
    };
    for (size_t a = 0; a < many.size(); ++a) EXPECT_TRUE(Shown(ui->m_SelectItemButtons[a].Get())) << a;
    EXPECT_TRUE(inView(ui->m_SelectItemButtons[8].Get()));
    // With the last item in view the first must be out of it, which proves that the nine do not
    // all fit and the row did scroll.
    EXPECT_FALSE(inView(ui->m_SelectItemButtons[0].Get()));
    s.Shoot("item_row_long");

    // Hair opened: its items in the row, centred again, the first one worn, the priced ones with their
    // coin button.
    ui->UnlockItemButtonComplete(ItemType::HAIR);
    // Refills a row that was scrolled to its end. All slots must be in view afterwards, so the old
    // scroll position may not survive.
    ui->ShowItemButton(hair, hair.front()->ItemIndex);
    ui->DoneButtonSetActive(0);
    s.tw.Step(0.6f);
    Screenshot row = s.Shoot("item_row");
    for (size_t a = 0; a < ui->m_SelectItemButtons.size(); ++a) {
        SelectItemButton* slot = ui->m_SelectItemButtons[a].Get();
        // Used slots must be shown and the rest hidden. The nine items from before make this a
        // real check, as slots filled then have to be cleared.
        ASSERT_EQ(Shown(slot), a < hair.size()) << a;
        if (a >= hair.size()) continue;
        EXPECT_TRUE(OnScreen(slot) && inView(slot)) << a;
        // A coin button is shown exactly for items that cost something.
        EXPECT_EQ(Shown(slot->m_CoinButton.Get()), hair[a]->Price > 0) << a;
        EXPECT_FALSE(Near(Screen540::At(row, slot->Image.Get()), kBackground)) << a;
    }
    EXPECT_EQ(ui->m_SelectItemButtons[0]->m_BoderColor.TargetImage->color,
              ui->m_SelectItemButtons[0]->m_BoderColor.CompletedColor);
    // The Done button is judged by its image, the part that is drawn and moves.
    auto* doneImage = dynamic_cast<Image*>(ui->m_DoneButton->targetGraphic.Get());
    EXPECT_TRUE(OnScreen(doneImage));
    EXPECT_FALSE(Near(Screen540::At(row, doneImage), kBackground));
    EXPECT_FALSE(Shown(ui->m_ItemTypeScrollRect.Get()));

    // Done: back to the cards, hair completed, Home and the group of her look in, which opens on
    // the hair shortcut alone.
    ui->OnItemUpdateDone();
    s.tw.Step(0.6f);
    // Hair is the third of this day's types, so its card is at index 2; the tap test relies on the
    // same order.
    EXPECT_EQ(ui->unlockItemButtons[2]->BottomColorUI.TargetTextOther->text, "DONE !");
    OpenItemButton* hairShortcut = nullptr;
    for (const auto& open : ui->openItemButtons) {
        EXPECT_FALSE(Shown(open.Get())) << ToString(open->ItemType);  // until their group opens
        if (open->ItemType == ItemType::HAIR) hairShortcut = open.Get();
    }
    ASSERT_TRUE(hairShortcut);
    ShortcutGroup* look = nullptr;
    for (const auto& group : ui->shortcutGroups) {
        // Hair is the only type completed so far, so a group may show exactly when it holds the
        // hair shortcut.
        EXPECT_EQ(Shown(group.Get()), group->Contains(hairShortcut)) << group->gameObject()->name();
        if (group->Contains(hairShortcut)) look = group.Get();
    }
    ASSERT_TRUE(look && OnScreen(look));
    ui->ShortcutGroupToggle(look);
    s.tw.Step(0.6f);
    Screenshot done = s.Shoot("after_done");
    for (const auto& open : ui->openItemButtons)
        EXPECT_EQ(Shown(open.Get()), open.Get() == hairShortcut) << ToString(open->ItemType);
    EXPECT_TRUE(OnScreen(hairShortcut) && OnScreen(ui->m_HomeButton.Get()));
    EXPECT_FALSE(Near(Screen540::At(done, hairShortcut->Image.Get()), kBackground));
    EXPECT_FALSE(Near(Screen540::At(done, ui->m_HomeButton.Get()), kBackground));

    // The day-complete panel slides in over it and its button calls back.
    int next = 0;
    ui->DayCompleteMenuSetActive(
        true, [&next] { ++next; }, 0);
    // Waits for the slide to finish, so that the panel is measured and drawn at its final place.
    s.tw.Step(1.0f);
    Screenshot complete = s.Shoot("day_complete");
    EXPECT_TRUE(OnScreen(ui->DayCompleteMenu.Get()));
    EXPECT_TRUE(OnScreen(ui->DayCompleteMenuButton.Get()));
    EXPECT_FALSE(Near(Screen540::At(complete, ui->DayCompleteMenu.Get()), kBackground));
    ui->DayCompleteMenuButton->onClick.Invoke(ui->DayCompleteMenuButton->gameObject());
    EXPECT_EQ(next, 1);
}

// Covers what day one leaves out: the stream button, a progress bar with days behind it and the
// menu for picking a stream.
TEST(MainInterfaceTest, LaterDayOffersTheStreamAndItsMenu) {
    MainInterfaceOn540 s;
    ASSERT_TRUE(s.gl.ok());
    ASSERT_NE(s.ui, nullptr);
    UIManager* ui = s.ui;

    ui->MainMenuSetActive(true, 3, 1250);
    ui->LevelProgression->Show(2);
    Screenshot menu = s.Shoot("main_menu_day3");
    EXPECT_EQ(ui->m_DayText->text, "DAY 3");
    for (Component* c :
         std::initializer_list<Component*>{ui->m_StreamButton.Get(), ui->m_MakeoverButton.Get()}) {
        EXPECT_TRUE(Shown(c) && OnScreen(c)) << c->gameObject()->name();
        EXPECT_FALSE(Near(Screen540::At(menu, c), kBackground)) << c->gameObject()->name();
    }
    // The two buttons do not overlap.
    EXPECT_LT(ScreenRectOf(ui->m_StreamButton.Get()).yMax(), ScreenRectOf(ui->m_MakeoverButton.Get()).yMin());
    const auto& points = ui->LevelProgression->ProgressionPoints;
    // Show(2) makes the third day the current one: the point before it takes the target colour and
    // its own turns white.
    EXPECT_EQ(points[1]->color, ui->LevelProgression->TargetColor);
    EXPECT_EQ(points[2]->color, Color::White());

    // The stream menu with two authored streams, over the faded main menu.
    ui->MainMenuSetActive(false, 3);
    // As many streams as the menu has play buttons, so both entries are filled and can be checked.
    std::vector<std::shared_ptr<StreamData>> streams{
        s.assets->Load<StreamData>("data/streams/salsa_dancing"),
        s.assets->Load<StreamData>("data/streams/hiphop_dancing")};
    ASSERT_TRUE(streams[0] && streams[1]);
    StreamType chosen = StreamType::NONE;
    ui->StreamSelectionMenu->Show(streams, [&chosen](StreamType type) { chosen = type; });
    Screenshot pick = s.Shoot("stream_menu");
    ASSERT_TRUE(Shown(ui->StreamSelectionMenu.Get()));
    // Both entries must lie on the screen and be drawn, with the main menu already faded out
    // behind them.
    for (const auto& entry : ui->StreamSelectionMenu->StreamPlayButtons) {
        EXPECT_TRUE(OnScreen(entry.Get()));
        EXPECT_FALSE(Near(Screen540::At(pick, entry.Get()), kBackground));
    }
}

// Taps where the player sees each button reach the day loop's events.
TEST(MainInterfaceTest, TapsOnTheDrawnButtonsReachTheDayLoop) {
    MainInterfaceOn540 s;
    ASSERT_NE(s.ui, nullptr);
    UIManager* ui = s.ui;
    // All events go into one list as text, so the final comparison also covers their order across
    // different events.
    std::vector<std::string> events;
    ui->OnGameStart.Subscribe([&events](GameState state) { events.push_back("start " + ToString(state)); });
    ui->OnItemUnlock.Subscribe([&events](ItemType type) { events.push_back("unlock " + ToString(type)); });
    ui->OnItemOpen.Subscribe([&events](ItemType type) { events.push_back("open " + ToString(type)); });
    ui->OnItemSelected.Subscribe([&events](ItemType type, int index, bool buy) {
        events.push_back("select " + ToString(type) + " " + std::to_string(index) + (buy ? " buy" : ""));
    });
    ui->OnDoneButtonClicked.Subscribe([&events] { events.push_back("done"); });
    auto tap = [&s](Component* c) {
        s.tw.Step();  // laid out as the player sees it
        // The point is fixed before the press, so press and release hit the same spot even if the
        // button moves or shrinks meanwhile. The step between them puts the two in different
        // frames, and the 0.7 s after lets any animation end before the next tap.
        vec2 p = ScreenRectOf(c).center();
        PointerInput::FeedDown(1, p);
        s.tw.Step();
        PointerInput::FeedUp(1, p);
        s.tw.Step(0.7f);
    };

    ui->MainMenuSetActive(true, 2, 10);
    tap(ui->m_StreamButton.Get());
    tap(ui->m_MakeoverButton.Get());
    // From here on the test plays the day loop's part: after each event it makes the call that
    // brings up the next screen.
    ui->MainMenuSetActive(false, 2);
    auto day = s.assets->Load<LevelData>("data/days/day_00");
    ASSERT_TRUE(day);
    ui->SetItemTypeButton(day->GetItemTypeDatas());
    tap(ui->unlockItemButtons[2].Get());
    ui->ShowItemButton(day->GetItemDatas(ItemType::HAIR), 0);
    // Item 1 is bought by its coin button and item 0 picked by its slot, which gives "select HAIR
    // 1 buy" and then "select HAIR 0".
    tap(ui->m_SelectItemButtons[1]->m_CoinButton.Get());
    tap(ui->m_SelectItemButtons[0].Get());
    ui->DoneButtonSetActive(0);
    s.tw.Step(0.7f);
    // Aims at the image and not at the button's own object, since the image is what the player
    // sees.
    tap(ui->m_DoneButton->targetGraphic.Get());
    ui->UnlockItemButtonComplete(ItemType::HAIR);
    ui->OpenItemButtonsShow(true);
    s.tw.Step(0.7f);
    tap(ui->unlockItemButtons[2].Get());  // done: ignored
    for (const auto& open : ui->openItemButtons) {
        // Only hair was completed, so the other shortcuts cannot be reached. Its group has to be
        // opened first, as shortcuts stay hidden until then.
        if (open->ItemType != ItemType::HAIR) continue;
        for (const auto& group : ui->shortcutGroups)
            if (group->Contains(open.Get())) tap(group.Get());  // opens its row; raises nothing
        tap(open.Get());
    }
    ui->OpenItemButtonsShow(true);
    s.tw.Step(0.7f);
    tap(ui->m_HomeButton.Get());
    ui->MainMenuSetActive(true, 2, 10);  // what the day loop does for Home
    EXPECT_FALSE(Shown(ui->m_HomeButton.Get()));
    // An exact match, so it also proves that the taps on the finished card and on the group raised
    // nothing.
    EXPECT_EQ(events,
              (std::vector<std::string>{"start STREAM", "start MAKEOVER", "unlock HAIR", "select HAIR 1 buy",
                                        "select HAIR 0", "done", "open HAIR", "start HOME"}));
}

// With every type opened three group buttons stand clear of Home and the cards, and each opens a
// row that shows all of its shortcuts, clear of them too; another press closes it.
TEST(MainInterfaceTest, AllShortcutsFitBesideTheCards) {
    MainInterfaceOn540 s;
    ASSERT_TRUE(s.gl.ok());
    ASSERT_NE(s.ui, nullptr);
    UIManager* ui = s.ui;
    ui->MainMenuSetActive(false, 8);
    ui->GameplayUI->SetActive(true);
    // Files count from zero, so this is the day shown as 8.
    auto day = s.assets->Load<LevelData>("data/days/day_07");
    ASSERT_TRUE(day);
    ui->SetItemTypeButton(day->GetItemTypeDatas());
    // Activates the shortcuts directly, without completing each type first, to get the fullest
    // layout.
    for (const auto& open : ui->openItemButtons) open->SetActive();
    ui->OpenItemButtonsShow(true);
    s.tw.Step(0.7f);
    // Home and the cards are obstacles for everything. The group buttons are kept in a list of
    // their own, as they are checked against these first and then become obstacles for the
    // shortcuts.
    std::vector<Rect> taken{ScreenRectOf(ui->m_HomeButton.Get())};
    for (const auto& card : ui->unlockItemButtons) taken.push_back(ScreenRectOf(card.Get()));
    auto clear = [&](const Rect& r, const std::vector<Rect>& others) {
        for (const Rect& o : others)
            if (!r.Intersect(o).empty()) return false;
        return true;
    };
    std::vector<Rect> groups;
    ASSERT_EQ(ui->shortcutGroups.size(), 3u);
    for (const auto& group : ui->shortcutGroups) {
        ASSERT_TRUE(Shown(group.Get()) && OnScreen(group.Get())) << group->gameObject()->name();
        EXPECT_TRUE(clear(ScreenRectOf(group.Get()), taken)) << group->gameObject()->name();
        // Measured while every row is closed and compared later with the shortcuts of the opened
        // rows.
        groups.push_back(ScreenRectOf(group.Get()));
    }
    std::set<const OpenItemButton*> reached;
    for (const auto& group : ui->shortcutGroups) {
        const std::string name = group->gameObject()->name();
        // The row opened before is not closed here. Since no other group's shortcut may be visible
        // below, opening one group has to close the last one.
        ui->ShortcutGroupToggle(group.Get());
        s.tw.Step(0.7f);
        Screenshot shot = s.Shoot("shortcuts_" + name);
        for (const auto& open : ui->openItemButtons) {
            if (!group->Contains(open.Get())) {
                EXPECT_FALSE(Shown(open.Get())) << name << " shows " << ToString(open->ItemType);
                continue;
            }
            ASSERT_TRUE(Shown(open.Get()) && OnScreen(open.Get())) << ToString(open->ItemType);
            Rect r = ScreenRectOf(open.Get());
            EXPECT_TRUE(clear(r, taken)) << ToString(open->ItemType);
            EXPECT_TRUE(clear(r, groups)) << ToString(open->ItemType);
            EXPECT_FALSE(Near(Screen540::At(shot, open->Image.Get()), kBackground))
                << ToString(open->ItemType);
            // Collects the shortcuts that were really seen. One that belonged to no group would be
            // missing from the count at the end.
            reached.insert(open.Get());
        }
    }
    EXPECT_EQ(reached.size(), ui->openItemButtons.size());  // every shortcut is in a group
    ShortcutGroup* last = ui->shortcutGroups.back().Get();
    // The loop left this group open, so toggling it once more closes it. The state changes at
    // once; only the movement would need time.
    ui->ShortcutGroupToggle(last);
    EXPECT_FALSE(last->IsOpen());
}

TEST(MainInterfaceTest, ObjectiveBannerShowsGoalThenUnlockedItem) {
    Screen540 s;
    ASSERT_TRUE(s.gl.ok());
    // The banner template is copied under a canvas made here, since it is not part of the main
    // interface.
    GameObject* canvas = GameObject::New("Canvas", nullptr, std::make_unique<RectTransform>());
    canvas->AddComponent<Canvas>();
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    // 540 / 1080 and 960 / 1920 are both 0.5, so width and height agree on the scale and the even
    // weighting has nothing to settle.
    scaler->matchWidthOrHeight = 0.5f;
    GameObject* copy = s.Copy("templates/ui/ObjectiveBanner", canvas->transform());
    ASSERT_NE(copy, nullptr);
    auto* banner = copy->GetComponent<ObjectivePanel>();
    ASSERT_TRUE(banner && banner->Title && banner->Candy && banner->Amount && banner->Item && banner->Goal &&
                banner->ItemUnlocked);
    // The first layout has to run before the position means anything.
    s.tw.Step();
    EXPECT_FALSE(OnScreen(banner));  // waits off screen

    int completed = 0;
    banner->ShowGoal(s.assets->Load<Sprite>("art/candy/candy_orange"), 25, [&completed] { ++completed; });
    // By now the banner has come in and is still holding its place.
    s.tw.Step(1.2f);
    Screenshot goal = s.Shoot("banner_goal");
    EXPECT_TRUE(OnScreen(banner));
    EXPECT_EQ(banner->Amount->text, "25");
    EXPECT_FALSE(Near(Screen540::At(goal, banner->Candy.Get()), kBackground));
    // The middle of "25" can fall into the gap between the two digits, so the sample is taken a
    // fifth of the way across.
    EXPECT_FALSE(Near(Screen540::At(goal, banner->Amount.Get(), {0.2f, 0.5f}), kBackground));
    s.tw.Step(2.5f);
    // Within the 2.5 s the banner has left again, and the callback has run exactly once.
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(OnScreen(banner));

    // The same banner is used again, so the goal part from before has to be hidden before the item
    // shows. This time no callback is passed.
    banner->ShowItemUnlocked(s.assets->Load<Sprite>("art/avatar/icons/hair_1"));
    s.tw.Step(1.2f);
    Screenshot item = s.Shoot("banner_item");
    EXPECT_FALSE(banner->Goal->activeSelf());
    EXPECT_FALSE(Near(Screen540::At(item, banner->Item.Get()), kBackground));
}
