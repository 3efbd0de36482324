// Every screen a player reaches in the game scene, on each phone shape: what the player reads or taps
// stays on screen, nothing of it covers anything else (a picture may lie behind what it holds), a
// label's text fits its box and is large enough to read on a phone, and no panel covers her face
// or the wall sign where the screen shows them. Writes
// <build>/screenshots/layout_*.png for a look (the screen_sheets target puts them on one sheet per
// shape).
#include <gtest/gtest.h>

#include <functional>

#include <fmt/format.h>

#include "candy/MatchGameManager.h"
#include "candy/UnlockableItem.h"
#include "core/DailyBoard.h"
#include "core/PlayerItemData.h"
#include "core/RoomItemData.h"
#include "merge/MergeGameManager.h"
#include "platform/core/FindObjects.h"
#include "platform/core/WallClock.h"
#include "platform/render/Font.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "stream/StreamEndPanel.h"
#include "stream/StreamPlayButton.h"
#include "stream/StreamSelectionMenu.h"
#include "stream/StreamView.h"
#include "tests/scenes/GameScene.h"
#include "ui/DailyBoardPanel.h"
#include "ui/DailyGiftPanel.h"
#include "ui/OpenItemButton.h"
#include "ui/PortraitLikeness.h"
#include "ui/SelectItemButton.h"
#include "ui/ShortcutGroup.h"
#include "widgets/LevelProgression.h"

namespace {
std::string Describe(const Rect& r) {
    return "(" + std::to_string(int(r.xMin())) + "," + std::to_string(int(r.yMin())) + ")-(" +
           std::to_string(int(r.xMax())) + "," + std::to_string(int(r.yMax())) + ")";
}
bool Inside(const Rect& inner, const Rect& outer, float slack = 1) {
    return inner.xMin() >= outer.xMin() - slack && inner.yMin() >= outer.yMin() - slack &&
           inner.xMax() <= outer.xMax() + slack && inner.yMax() <= outer.yMax() + slack;
}
float Area(const Rect& r) {
    return r.empty() ? 0 : r.width * r.height;
}
Rect Bounds(const Rect& local, const mat3& m) {
    vec2 lo(1e9f), hi(-1e9f);
    for (vec2 p :
         {local.min(), local.max(), vec2(local.xMin(), local.yMax()), vec2(local.xMax(), local.yMin())}) {
        const vec2 s = vec2(m * vec3(p, 1));
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
    }
    return Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}
std::string PathOf(const Transform* t) {
    std::string p;
    for (; t; t = t->parent()) p = "/" + t->gameObject()->name() + p;
    return p;
}
bool IsAncestor(const Transform* a, const Transform* b) {
    for (const Transform* t = b->parent(); t; t = t->parent()) {
        if (t == a) return true;
    }
    return false;
}

// One thing drawn on the interface: a picture or the ink of a label's text, in screen pixels.
struct Element {
    const Transform* t = nullptr;
    Rect rect;
    Rect box;  // a label's rectangle
    bool text = false;
    const Transform* widget = nullptr;  // a drawn gauge whose parts lie on one another by design
    float textSize = 0;                 // a label's letters in units of the 1080-wide reference
    float unit = 1;                     // screen pixels of one interface unit
};

// The part of a rectangle that shows through the masks above it.
Rect Shown(const RectTransform* rt, Rect r) {
    for (const Transform* t = rt->parent(); t; t = t->parent()) {
        auto* mask = dynamic_cast<const RectTransform*>(t);
        if (mask && t->gameObject()->GetComponent<RectMask>()) r = r.Intersect(UiSystem::ScreenRect(mask));
    }
    return r;
}

// The ink of a label's text: the glyphs it draws.
Rect Ink(const Label* label) {
    auto* rt = label->rectTransform();
    mat3 m;
    if (!UiSystem::LocalToScreen(rt, m)) return {};
    const Rect box = rt->rect();
    Rect ink;
    for (const GlyphQuad& g : label->Layout().glyphs()) {
        const Rect local(box.x + g.rect.x, box.y + g.rect.y, g.rect.width, g.rect.height);
        const Rect s = Bounds(local, m);
        ink = ink.empty() ? s
                          : Rect::MinMax(std::min(ink.xMin(), s.xMin()), std::min(ink.yMin(), s.yMin()),
                                         std::max(ink.xMax(), s.xMax()), std::max(ink.yMax(), s.yMax()));
    }
    return ink;
}

void Collect(const Transform* t, std::vector<Element>& out, const Transform* widget, const Rect& screen) {
    const GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return;
    if (go->GetComponent<LevelProgression>() || go->GetComponent<PortraitLikeness>()) widget = t;
    auto* rt = dynamic_cast<const RectTransform*>(t);
    if (rt && UiSystem::IsVisible(go)) {
        const float group = CanvasGroup::AlphaOf(go);
        Label* label = go->GetComponent<Label>();
        Image* image = go->GetComponent<Image>();
        if (label && label->enabled() && !label->plainText().empty() && label->FinalColor(group).a > 0.05f) {
            mat3 m;
            UiSystem::LocalToScreen(rt, m);
            const float size = label->fontSize * glm::length(vec2(m[0])) / label->canvas()->scaleFactor();
            out.push_back({t, Shown(rt, Ink(label)), UiSystem::ScreenRect(rt), true, widget, size,
                           label->canvas()->scaleFactor()});
        } else if (image && image->enabled() && image->FinalColor(group).a > 0.05f) {
            const Rect r = Shown(rt, UiSystem::ScreenRect(rt));
            // A shade or backdrop over the whole screen lies behind everything by design.
            if (Area(r.Intersect(screen)) < 0.8f * Area(screen))
                out.push_back(
                    {t, r, r, false, widget, 0, image->canvas() ? image->canvas()->scaleFactor() : 1});
        }
    }
    for (const Transform* child : t->children()) Collect(child, out, widget, screen);
}

// The clock on a date whose board was won once; the gift's calendar shut and the board's panel open.
void OpenDailyBoard(GameScene& g) {
    WallClock::Set(*WallClock::Parse("2027-01-04T10:00"));
    DailyBoard::Finish(*WallClock::TodayLocal(), 12, 30);
    g.w.Step(1);
    if (DailyGiftPanel::Instance) DailyGiftPanel::Instance->Close();
    DailyBoardPanel::Instance->Open();
    g.w.Step(1);
}

// In interface units (1080 across the reference): 44 CSS px on the 390-wide page.
constexpr float kTouchTarget = 122;
constexpr float kEdgeMargin = 24;

// A screen of the day loop and how the player gets there from the menu of `day`.
struct PlayerScreen {
    const char* name;
    int day;
    std::function<void(GameScene&)> reach;
    bool faceShown;         // the camera shows her face here
    bool firstRun = false;  // a fresh install: the intro plays
    // A panel over the dimmed scene (its path): only what it holds is looked at.
    const char* modal = nullptr;
    bool furnished = false;  // a played week's save (Furnished)
    // The room on show (the main menu): every placed piece in view and clear of the interface, and
    // her head too.
    bool showcase = false;
};

// A save from the sixth day on: a piece of every kind in the room (the ceiling lamp among them), a
// look of every kind on her, every earlier day's types open.
void Furnished(int day) {
    Prefs::SetString(SaveKeys::ROOM_ITEM_DATA, RoomItemData{1, 2, 1, 1, 0}.ToJson());
    Prefs::SetString(SaveKeys::BODY_PART_DATA, PlayerItemData{2, 3, 2, 1, 2, 2, 1}.ToJson());
    Prefs::SetInt(SaveKeys::FOLLOWER_NUMBER, 1130);
    Prefs::SetInt(SaveKeys::TOTAL_COIN, 75);
    for (auto [type, index] : {std::pair{ItemType::SHORT, 2},
                               {ItemType::FACE, 3},
                               {ItemType::HAIR, 2},
                               {ItemType::SKIRT, 1},
                               {ItemType::SHIRT, 2},
                               {ItemType::HOODIE, 2},
                               {ItemType::SHOE, 1},
                               {ItemType::DRESSER, 1},
                               {ItemType::COUCH, 2},
                               {ItemType::LIGHT, 1},
                               {ItemType::WINDOW, 1}})
        Prefs::SetInt(SaveKeys::ItemPrice(type, index), 0);  // what she wears and has is bought
    for (int d = 0; d < std::min(day, 64); ++d) {
        for (int entry = 0; entry < 8; ++entry) Prefs::SetInt(SaveKeys::LevelUnlock(d, entry), 1);
    }
}
// Past the last day: the stored counter one past it.
const int kWeekDone = [] {
    int days = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(MAKEOVER_SOURCE_DIR) /
                                                                 "content/data/days"))
        days += entry.path().extension() == ".json";
    return days;
}();

void OpenGroup(GameScene& g, size_t group) {
    ASSERT_LT(group, g.ui->shortcutGroups.size());
    g.ui->shortcutGroups[group]->GetComponent<Button>()->Press();
    g.w.Step(0.5f);
}

// Opens the type's puzzle and wins it as play would end it: the board goes, the unlocked banner
// shows, then the day loop goes on; `settle` is how long after the win the screen is looked at.
void PlayWin(GameScene& g, ItemType type, bool merge, float settle) {
    g.Open(type);
    g.w.Step(6);
    if (merge) {
        FindObjectOfType<MergeGame::MergeGameManager>()->OnTargetComplete();
    } else {
        // The goal counter fills up and raises the win, as the last goal candy does.
        auto* goal = FindObjectOfType<UnlockableItem>();
        for (int i = 0; i < 100; ++i) goal->IncreamentAmount();
    }
    g.w.Step(settle);
}
void Done(GameScene& g) {
    g.ui->m_DoneButton->Press();
    g.w.Step(1);
}
void DayComplete(GameScene& g) {
    g.Makeover();
    for (ItemType job : {ItemType::FACE_CLEAR, ItemType::CLOTH_CLEAR}) {
        PlayWin(g, job, false, 8);
        Done(g);
    }
    PlayWin(g, ItemType::HAIR, false, 6);
    g.ui->m_SelectItemButtons[0]->GetComponent<Button>()->Press();
    g.w.Step(1);
    Done(g);
    g.w.Step(5);
}
void StreamMenu(GameScene& g) {
    DayComplete(g);
    g.ui->DayCompleteMenuButton->Press();
    g.w.Step(2);
}
void Stream(GameScene& g) {
    StreamMenu(g);
    g.ui->StreamSelectionMenu->StreamPlayButtons[0]->m_Button->Press();
    g.w.Step(6);  // the comment column full
}

const PlayerScreen kScreens[] = {
    {"main_menu", 0, [](GameScene&) {}, true},
    {"item_types", 0, [](GameScene& g) { g.Makeover(); }, true},
    {"candy_goal", 0,
     [](GameScene& g) {
         g.Makeover();
         g.Open(ItemType::HAIR);
         g.w.Step(1.5f);
     },
     false},
    {"candy", 0,
     [](GameScene& g) {
         g.Makeover();
         g.Open(ItemType::HAIR);
         g.w.Step(6);
     },
     false},
    {"candy_unlocked", 0,
     [](GameScene& g) {
         g.Makeover();
         PlayWin(g, ItemType::HAIR, false, 3);
     },
     false},
    {"merge", 1,
     [](GameScene& g) {
         g.Makeover();
         g.Open(ItemType::ROOM_CLEAR);
         g.w.Step(6);
     },
     false},
    {"merge_unlocked", 1,
     [](GameScene& g) {
         g.Makeover();
         PlayWin(g, ItemType::ROOM_CLEAR, true, 1.8f);
     },
     false},
    {"picker_face", 2,
     [](GameScene& g) {
         g.Makeover();
         PlayWin(g, ItemType::FACE, false, 6);
     },
     true},
    {"picker_room", 2,
     [](GameScene& g) {
         g.Makeover();
         PlayWin(g, ItemType::COUCH, false, 6);
     },
     false},
    {"cleaning", 0,
     [](GameScene& g) {
         g.Makeover();
         PlayWin(g, ItemType::FACE_CLEAR, false, 5.5f);
     },
     true},
    {"cleaned", 1,
     [](GameScene& g) {
         g.Makeover();
         PlayWin(g, ItemType::ROOM_CLEAR, true, 10);
     },
     false},
    {"day_complete", 0, DayComplete, true},
    {"stream_menu", 0, StreamMenu, true},
    {"stream", 0, Stream, true},
    {"stream_result", 0,
     [](GameScene& g) {
         Stream(g);
         g.w.Step(float(StreamView::Instance->StreamDurationInSeconds) + 2);
     },
     true},
    {"dialogue", 0,
     [](GameScene& g) {
         Stream(g);
         g.w.Step(float(StreamView::Instance->StreamDurationInSeconds) + 3);
         StreamView::Instance->SuccessPanel->m_Button->Press();
         g.w.Step(4);  // the new day's first line typed
     },
     true},
    {"intro", 0, [](GameScene& g) { g.w.Step(4); }, true, true},
    // The seventh day of a streak: the calendar opens over the menu with every day ticked.
    {"daily_gift", 0,
     [](GameScene& g) {
         for (int day = 1; day <= 7; ++day) {
             WallClock::Set(*WallClock::Parse(fmt::format("2027-01-{:02d}T10:00", day)));
             g.w.Step(1);
             if (day < 7 && DailyGiftPanel::Instance) DailyGiftPanel::Instance->Close();
         }
         WallClock::Stop();
     },
     false, false, "/Interface/DailyGiftPanel/Window"},
    // The board of the day over the menu, won once today: its goal, the reward taken, the best.
    {"daily_board", 0,
     [](GameScene& g) {
         OpenDailyBoard(g);
         WallClock::Stop();
     },
     false, false, "/Interface/DailyBoardPanel/Window"},
    // And in play: the chain counter beside the back button, clear of the board.
    {"daily_board_play", 0,
     [](GameScene& g) {
         OpenDailyBoard(g);
         DailyBoardPanel::Instance->Play();
         g.w.Step(8);
         WallClock::Stop();
     },
     false},
    // The settings with music switched off.
    {"settings", 0,
     [](GameScene& g) {
         GameObject::Find("/Interface/MainMenu/SettingsButton")->GetComponent<Button>()->Press();
         GameObject::Find("/Interface/SettingsPanel/Window/Panel/Music")->GetComponent<Button>()->Press();
         g.w.Step(0.5f);
     },
     false, false, "/Interface/SettingsPanel/Window"},
    // A style the coins do not reach: the message says its price.
    {"not_enough_coins", 0,
     [](GameScene& g) {
         g.Makeover();
         PlayWin(g, ItemType::HAIR, false, 6);
         g.ui->m_SelectItemButtons[3]->m_CoinButton->Press();
         g.w.Step(0.5f);
     },
     false},
    {"main_menu_day6", 5, [](GameScene&) {}, true, false, nullptr, true, true},
    {"item_types_day6", 5, [](GameScene& g) { g.Makeover(); }, true, false, nullptr, true},
    {"week_menu", kWeekDone, [](GameScene&) {}, true, false, nullptr, true, true},
    {"week_restyle", kWeekDone, [](GameScene& g) { g.Makeover(); }, true, false, nullptr, true},
    {"week_shortcuts", kWeekDone,
     [](GameScene& g) {
         g.Makeover();
         OpenGroup(g, 0);
     },
     true, false, nullptr, true},
    // A look changed through its shortcut: the item row with HOME over the body view.
    {"week_hoodie", kWeekDone,
     [](GameScene& g) {
         g.Makeover();
         OpenGroup(g, 0);
         for (const auto& shortcut : g.ui->openItemButtons) {
             if (shortcut->ItemType == ItemType::HOODIE) shortcut->GetComponent<Button>()->Press();
         }
         g.w.Step(3);
     },
     true, false, nullptr, true},
};
}  // namespace

TEST(ScreenLayoutTest, NothingCoversAnythingElseAndEveryTextFitsAndReads) {
    for (const ScreenSize& size : kPhoneScreens) {
        for (const PlayerScreen& screen : kScreens) {
            GameScene g(size, screen.day, true, [&screen] {
                if (screen.firstRun) Prefs::SetInt(SaveKeys::INTRO_SEQUENCE_DONE, 0);
                if (screen.furnished) Furnished(screen.day);
            });
            screen.reach(g);
            g.Shoot(std::string("layout_") + screen.name);
            const Rect whole = g.ScreenRect();
            std::vector<Element> elements;
            for (Canvas* canvas : UiSystem::Get().RootCanvases()) {
                Collect(canvas->transform(), elements, nullptr, whole);
            }
            if (screen.modal) {
                Transform* panel = GameObject::Find(screen.modal)->transform();
                std::erase_if(elements,
                              [&](const Element& e) { return !IsAncestor(panel, e.t) && e.t != panel; });
            }
            const std::string where = std::string(screen.name) + " on " + g.Where();
            for (const Element& e : elements) {
                if (e.rect.empty()) continue;
                EXPECT_TRUE(Inside(e.rect, whole))
                    << PathOf(e.t) << " " << Describe(e.rect) << " leaves the screen, " << where;
                if (e.text) {
                    // 14 CSS px on a 360-wide phone page.
                    EXPECT_GE(e.textSize, 41.5f) << PathOf(e.t) << " is too small to read, " << where;
                    EXPECT_TRUE(Inside(e.rect, e.box, 1.5f))
                        << PathOf(e.t) << " text " << Describe(e.rect) << " runs out of its box "
                        << Describe(e.box) << ", " << where;
                }
            }
            // What the camera shows that the interface must leave clear, wherever it is wholly on
            // screen: her face (a panel may touch her chin) and the wall sign and the candy board
            // (not at all).
            struct World {
                const char* path;
                float share;  // of its area that may lie under the interface
            };
            for (World part : {World{"/Avatar/Body/Torso/Neck/Head/Face", 0.02f}, World{"/Room/Sign", 0},
                               World{"/CandyPuzzle/Board/Frame", 0}}) {
                if (screen.modal) break;  // the dimmed scene need not show
                GameObject* object = GameObject::Find(part.path);
                ASSERT_NE(object, nullptr) << part.path;
                const Rect drawn = g.RectOf(object->GetComponent<SpriteRenderer>());
                if (!Inside(drawn, whole, 0)) continue;
                for (const Element& e : elements) {
                    const Rect over = e.rect.Intersect(drawn);
                    if (over.width < 2 || over.height < 2) continue;
                    EXPECT_LE(Area(over), part.share * Area(drawn))
                        << PathOf(e.t) << " " << Describe(e.rect) << " covers " << part.path << " "
                        << Describe(drawn) << ", " << where;
                }
            }
            // What the player reads or taps keeps a margin to the screen's edges, and what they tap
            // is as large as a fingertip: 44 CSS px on the browser page's phone. Covered buttons and
            // the buttons worn on a larger one (an item card's price tag) are not targets of their own.
            for (const Element& e : elements) {
                const bool button = !e.text && e.t->gameObject()->GetComponent<Button>();
                if (e.rect.empty() || (!e.text && !button)) continue;
                const float margin = kEdgeMargin * e.unit;
                const Rect inner(margin, margin, whole.width - 2 * margin, whole.height - 2 * margin);
                EXPECT_TRUE(Inside(e.rect, inner))
                    << PathOf(e.t) << " " << Describe(e.rect) << " is nearer the screen's edge than "
                    << kEdgeMargin << " units, " << where;
                if (!button || !e.t->gameObject()->GetComponent<Button>()->IsInteractable()) continue;
                GameObject* hit = UiSystem::Get().Raycast(e.rect.center());
                if (!hit || !hit->transform()->IsChildOf(e.t)) continue;
                bool onButton = false;
                for (const Transform* p = e.t->parent(); p; p = p->parent()) {
                    if (!p->gameObject()->GetComponent<Button>()) continue;
                    const Rect card = UiSystem::ScreenRect(dynamic_cast<const RectTransform*>(p));
                    const Rect over = card.Intersect(e.rect);
                    onButton = onButton || (over.width >= 2 && over.height >= 2);
                }
                if (onButton) continue;
                // A list's item cut by the list's view is reached by scrolling the list.
                bool inList = false;
                for (const Transform* p = e.t->parent(); p && !inList; p = p->parent())
                    inList = p->gameObject()->GetComponent<ScrollRect>() != nullptr;
                const Rect full = UiSystem::ScreenRect(dynamic_cast<const RectTransform*>(e.t));
                if (inList && Area(e.rect) + 1 < Area(full)) continue;
                EXPECT_GE(std::min(e.rect.width, e.rect.height) / e.unit, kTouchTarget - 0.5f)
                    << PathOf(e.t) << " " << Describe(e.rect) << " is smaller than a fingertip, " << where;
            }
            // The room on show: every placed piece in view and nothing of the interface over it or
            // her head.
            if (screen.showcase) {
                auto pieces = g.RoomPieces();
                pieces.emplace_back(
                    "her head",
                    g.RectOf(
                        GameObject::Find("/Avatar/Body/Torso/Neck/Head")->GetComponent<SpriteRenderer>()));
                for (const auto& [name, piece] : pieces) {
                    EXPECT_GE(Area(piece.Intersect(whole)), 0.8f * Area(piece))
                        << "the " << name << " " << Describe(piece) << " is mostly off screen, " << where;
                    for (const Element& e : elements) {
                        const Rect over = e.rect.Intersect(piece);
                        if (over.width < 2 || over.height < 2) continue;
                        ADD_FAILURE() << PathOf(e.t) << " " << Describe(e.rect) << " lies over the " << name
                                      << " " << Describe(piece) << ", " << where;
                    }
                }
            }
            // What a panel offers to tap lies inside the panel; only a button on its corner (a close
            // button) may stand over the edge.
            for (const Element& e : elements) {
                if (e.text || !e.t->gameObject()->GetComponent<Button>()) continue;
                for (const Transform* t = e.t->parent(); t; t = t->parent()) {
                    // A card that is a button itself (an item slot) wears its price tag over its edge.
                    if (t->gameObject()->GetComponent<Button>()) break;
                    const Image* image = t->gameObject()->GetComponent<Image>();
                    if (!image || !image->sprite || image->sprite->id.find("panel") == std::string::npos)
                        continue;
                    const Rect panel = UiSystem::ScreenRect(dynamic_cast<const RectTransform*>(t));
                    const vec2 c = e.rect.center();
                    const float corner = std::min(glm::distance(c, panel.max()),
                                                  glm::distance(c, vec2(panel.xMin(), panel.yMax())));
                    if (corner > e.rect.width) {
                        EXPECT_TRUE(Inside(e.rect, panel))
                            << PathOf(e.t) << " " << Describe(e.rect) << " sticks out of its panel "
                            << Describe(panel) << ", " << where;
                    }
                    break;
                }
            }
            for (size_t i = 0; i < elements.size(); ++i) {
                for (size_t j = i + 1; j < elements.size(); ++j) {
                    const Element& a = elements[i];  // drawn first
                    const Element& b = elements[j];
                    if (IsAncestor(a.t, b.t) || IsAncestor(b.t, a.t)) continue;
                    if (a.widget && a.widget == b.widget) continue;
                    const Rect over = a.rect.Intersect(b.rect);
                    if (over.width < 2 || over.height < 2) continue;
                    // A picture behind something it holds whole is its background.
                    if (!a.text && Inside(b.rect, a.rect)) continue;
                    // A frame drawn round a picture beside it (a selection border).
                    if (!a.text && !b.text && a.t->parent() == b.t->parent() && Inside(a.rect, b.rect))
                        continue;
                    // A portrait standing in its panel: the panel's edge cuts the foot of the picture.
                    if (!a.text && !b.text && std::abs(over.yMin() - a.rect.yMin()) < 1 &&
                        over.height <= 0.1f * a.rect.height && over.width >= a.rect.width - 1)
                        continue;
                    ADD_FAILURE() << PathOf(b.t) << " " << Describe(b.rect) << " covers " << PathOf(a.t)
                                  << " " << Describe(a.rect) << ", " << where;
                }
            }
        }
    }
}
