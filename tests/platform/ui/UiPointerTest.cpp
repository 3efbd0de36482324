/*
 * Tests which object the pointer reaches and what comes of it: group alpha and blocking, button
 * clicks and looks, the stacking of siblings and canvases, and where an image puts a picture whose
 * shape differs from its rectangle. Rectangles are placed in canvas units while taps and raycasts
 * use screen pixels, so the expected points rest on the test world's scale of 0.5. Taps go through
 * the pointer feed and step frames; raycasts ask directly, without a frame.
 */
#include <gtest/gtest.h>

#include "platform/input/BoxHitArea.h"
#include "platform/input/EventSystem.h"
#include "platform/render/Sprite.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "tests/platform/ui/UiTestWorld.h"

namespace {
// 540 × 960 screen, 0.5 pixels per canvas unit: a 200 × 200 rectangle is 100 pixels square.
const Placement kCentre{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}};
const vec2 kMiddle{270, 480};

// The position is an offset from the screen's centre in canvas units: x = -200 puts the middle of
// the rectangle at pixel 270 - 100 = 170.
Placement At(vec2 position, vec2 size = {200, 200}) {
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size};
}
}  // namespace

TEST(CanvasGroupTest, AlphaMultipliesDownUnlessAGroupStartsAfresh) {
    UiTestWorld ui;
    GameObject* outer = ui.Make("Outer", kCentre);
    GameObject* inner = ui.Make("Inner", kCentre, outer);
    GameObject* leaf = ui.MakeImage("Leaf", kCentre, inner);
    outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* innerGroup = inner->AddComponent<CanvasGroup>();
    innerGroup->alpha = 0.4f;
    // The groups multiply, 0.5 × 0.4 = 0.2. Once the inner one ignores its parents only its own
    // 0.4 counts, and when it is disabled both its alpha and its ignore flag drop out, which
    // leaves the outer 0.5.
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(leaf), 0.2f);
    innerGroup->ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(leaf), 0.4f);
    innerGroup->SetEnabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(leaf), 0.5f);

    outer->GetComponent<CanvasGroup>()->alpha = 0;
    EXPECT_FALSE(UiSystem::IsVisible(leaf));
}

TEST(CanvasGroupTest, GroupsDecideWhatThePointerReachesAndWhatClicks) {
    UiTestWorld ui;
    // A world hit area under everything, the button above it, an overlay above the button.
    GameObject* worldThing = GameObject::New("WorldThing");
    // World units equal pixels in the event system's default view, so the screen point serves as a
    // world position too.
    worldThing->transform()->SetPosition({kMiddle, 0});
    worldThing->AddComponent<BoxHitArea>()->size = {500, 500};
    int clicks = 0;
    Button* button = ui.MakeButton("Button", kCentre, nullptr, clicks);
    GameObject* overlay = ui.MakeImage("Overlay", At({0, 0}, {400, 400}));
    auto* group = overlay->AddComponent<CanvasGroup>();
    EventSystem& events = EventSystem::Get();

    struct Case {
        const char* what;
        bool overlayBlocks;
        bool buttonGroupInteractable;
        bool buttonGroupBlocks;
        const char* hit;
        int clicks;
    };
    // Blocking and being interactable are separate. In the third case the button still stops the
    // pointer but does not click, so the world object gets nothing; in the fourth the button stops
    // blocking and the pointer goes through to the world. The button counts as interactable only
    // when its group has both flags set.
    const Case cases[] = {
        {"overlay on top takes the tap", true, true, true, "Overlay", 0},
        {"overlay lets the pointer through", false, true, true, "Button", 1},
        {"button's group not interactable", false, false, true, "Button", 0},
        {"neither blocks: the world gets it", false, true, false, "WorldThing", 0},
    };
    auto* buttonGroup = button->gameObject()->AddComponent<CanvasGroup>();
    for (const Case& c : cases) {
        group->blocksRaycasts = c.overlayBlocks;
        buttonGroup->interactable = c.buttonGroupInteractable;
        buttonGroup->blocksRaycasts = c.buttonGroupBlocks;
        // The button's listener counts into this same variable, so it starts from zero for each
        // case.
        clicks = 0;
        GameObject* hit = events.RaycastAt(kMiddle);
        ASSERT_NE(hit, nullptr) << c.what;
        EXPECT_EQ(hit->name(), c.hit) << c.what;
        ui.Tap(kMiddle);
        EXPECT_EQ(clicks, c.clicks) << c.what;
        EXPECT_EQ(UiSystem::IsInteractable(button->gameObject()),
                  c.buttonGroupInteractable && c.buttonGroupBlocks)
            << c.what;
    }
    // An invisible overlay still blocks while it blocks raycasts (a fade-out that keeps input off).
    group->blocksRaycasts = true;
    group->alpha = 0;
    EXPECT_EQ(events.RaycastAt(kMiddle), overlay);
}

TEST(ButtonTest, PressOnOneReleaseOverAnotherClicksNeitherAndPressedLookFollowsThePointer) {
    UiTestWorld ui;
    int clicksA = 0, clicksB = 0;
    Button* a = ui.MakeButton("A", At({-200, 0}), nullptr, clicksA);
    Button* b = ui.MakeButton("B", At({200, 0}), nullptr, clicksB);
    auto* image = a->GetComponent<Image>();
    // A covers x from 120 to 220 and B from 320 to 420, so both points lie on the facing edges of
    // the buttons. The test needs those edges to count as inside.
    vec2 overA{220, 480}, overB{320, 480};

    ui.Down(overA);
    EXPECT_TRUE(a->isPressed());
    EXPECT_EQ(image->tint(), a->pressedColor);
    ui.Move(overB);
    EXPECT_FALSE(a->isPressed());  // held, but the pointer is elsewhere
    EXPECT_EQ(image->tint(), a->normalColor);
    EXPECT_FALSE(b->isPressed());
    ui.Up(overB);
    EXPECT_EQ(clicksA, 0);
    EXPECT_EQ(clicksB, 0);

    ui.Tap(overB);
    EXPECT_EQ(clicksB, 1);

    // Not interactable: no click, the disabled look; a caption on top does not hide the button.
    GameObject* caption = ui.Make("Caption", kCentre, b->gameObject());
    caption->AddComponent<Label>()->text = "<color=red>Go</color> on";
    EXPECT_EQ(UiSystem::TextOf(b->gameObject()), "Go on");
    b->SetInteractable(false);
    ui.Tap(overB);
    EXPECT_EQ(clicksB, 1);
    EXPECT_EQ(b->GetComponent<Image>()->tint(), b->disabledColor);
    b->SetInteractable(true);
    ui.Tap(overB);
    EXPECT_EQ(clicksB, 2);
}

TEST(ButtonTest, ScaleLookShrinksWhilePressedAndGivesBackExactlyWhatItTook) {
    UiTestWorld ui;
    int clicks = 0;
    Button* b = ui.MakeButton("B", kCentre, nullptr, clicks);
    // The pressed scale multiplies the object's own scale instead of replacing it: 2 × 0.9 = 1.8,
    // and back to 2 on release.
    b->transition = SelectableTransition::Scale;
    b->pressedScale = 0.9f;
    b->transform()->SetLocalScale({2, 2, 1});
    ui.Down(kMiddle);
    EXPECT_NEAR(b->transform()->localScale().x, 1.8f, 1e-5f);
    ui.Up(kMiddle);
    EXPECT_NEAR(b->transform()->localScale().x, 2.0f, 1e-5f);
    EXPECT_EQ(clicks, 1);
}

TEST(UiRaycastTest, LaterSiblingsAreOnTopAndHigherCanvasesAboveLower) {
    UiTestWorld ui;
    ui.MakeImage("First", kCentre);
    GameObject* second = ui.MakeImage("Second", kCentre);
    EXPECT_EQ(UiSystem::Get().Raycast(kMiddle), second);
    // The first child is drawn first and so lies lowest, which brings the other image to the top.
    second->transform()->SetAsFirstSibling();
    EXPECT_EQ(UiSystem::Get().Raycast(kMiddle)->name(), "First");

    // A second canvas made later but sorted below the first.
    GameObject* other = GameObject::New("Other", nullptr, std::make_unique<RectTransform>());
    Canvas* otherCanvas = other->AddComponent<Canvas>();
    otherCanvas->sortingOrder = -1;
    GameObject* low = GameObject::New("Low", other->transform(), std::make_unique<RectTransform>());
    low->AddComponent<Image>();
    UiTestWorld::Rect(low)->SetSizeDelta({2000, 2000});
    // No frame is stepped in this test, so the new canvas is laid out by hand before the raycasts.
    // Changing the sorting order further down needs no second layout.
    UiSystem::Get().UpdateLayout();
    EXPECT_EQ(UiSystem::Get().Raycast(kMiddle)->name(), "First");
    EXPECT_EQ(UiSystem::Get().Raycast({5, 5}), low);
    otherCanvas->sortingOrder = 1;
    EXPECT_EQ(UiSystem::Get().Raycast(kMiddle), low);
}

TEST(UiRaycastTest, WorldSpaceCanvasIsPlacedByTheWorldViewAndLiesUnderTheScreenCanvas) {
    UiTestWorld ui;
    // The event system's default view: one world unit per pixel.
    GameObject* label = GameObject::New("WorldLabel", nullptr, std::make_unique<RectTransform>());
    auto* worldCanvas = label->AddComponent<Canvas>();
    worldCanvas->renderMode = CanvasRenderMode::WorldSpace;
    RectTransform* rt = UiTestWorld::Rect(label);
    rt->SetSizeDelta({200, 100});
    rt->SetLocalPosition({300, 400, 5});
    rt->SetLocalScale({0.5f, 0.5f, 1});
    label->AddComponent<Image>();
    ui.tw.Step();
    // The 200 × 100 rectangle at scale 0.5 is 100 × 50 pixels around (300, 400), so it runs from
    // 250 to 350 across and from 375 to 425 up. The points at x = 260 and x = 240 fall on either
    // side of its left edge.
    Rect r = UiSystem::ScreenRect(rt);
    EXPECT_NEAR(r.x, 250, 1e-3f);
    EXPECT_NEAR(r.y, 375, 1e-3f);
    EXPECT_NEAR(r.width, 100, 1e-3f);
    EXPECT_NEAR(r.height, 50, 1e-3f);
    EXPECT_EQ(UiSystem::Get().Raycast({260, 380}), label);
    EXPECT_EQ(UiSystem::Get().Raycast({240, 380}), nullptr);

    GameObject* cover = ui.MakeImage("Cover", At({0, 0}, {1080, 1920}));
    EXPECT_EQ(UiSystem::Get().Raycast({260, 380}), cover);
}

TEST(ImageTest, PreservedAspectKeepsThePictureShapeInsideTheRectanglePlacedByThePivot) {
    UiTestWorld ui;
    GameObject* g = ui.MakeImage("Picture", At({0, 0}, {100, 100}));
    auto* image = g->GetComponent<Image>();
    image->sprite = std::make_shared<Sprite>();
    struct Case {
        // The picture is scaled by the smaller of the two ratios and offset by minus the pivot
        // times its new size. For 100 × 400 in a 100 × 100 rectangle that is 0.25, giving 25 × 100
        // that starts at x = -12.5 with a centred pivot.
        vec2 picture, pivot;
        Rect expected;  // in the rectangle's local units
    };
    const Case cases[] = {
        {{200, 100}, {0.5f, 0.5f}, {-50, -25, 100, 50}},     // wide: full width, centred
        {{100, 400}, {0.5f, 0.5f}, {-12.5f, -50, 25, 100}},  // tall: full height
        {{200, 100}, {0, 0}, {0, 0, 100, 50}},               // kept at the pivot's corner
        {{100, 100}, {1, 1}, {-100, -100, 100, 100}},        // same shape: the whole rectangle
    };
    for (const Case& c : cases) {
        image->sprite->size = c.picture;
        UiTestWorld::Rect(g)->SetPivot(c.pivot);
        EXPECT_EQ(image->AspectRect(UiTestWorld::Rect(g)->rect()), c.expected)
            << c.picture.x << "x" << c.picture.y;
    }
}
