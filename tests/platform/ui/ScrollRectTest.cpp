#include <gtest/gtest.h>

#include "platform/input/EventSystem.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "tests/platform/ui/UiTestWorld.h"

namespace {
// A 400 × 400 viewport (200 pixels square on screen, centred) over a column of ten 200-high rows,
// each a button; the column fits its height to the rows.
struct ScrollView {
    explicit ScrollView(UiTestWorld& ui, ScrollMovement movement = ScrollMovement::Clamped) {
        view = ui.MakeImage("View", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400}});
        view->AddComponent<RectMask>();
        content = ui.Make("Content", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}}, view);
        auto* column = content->AddComponent<VerticalLayoutGroup>();
        column->childControlHeight = true;
        column->childControlWidth = true;
        column->childForceExpandHeight = false;
        content->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
        for (int i = 0; i < 10; ++i) {
            Button* b = ui.MakeButton("Row" + std::to_string(i), {}, content, clicks[i]);
            b->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 200;
        }
        scroll = view->AddComponent<ScrollRect>();
        scroll->content = UiTestWorld::Rect(content);
        scroll->movementType = movement;
        ui.tw.Step();
    }
    float Offset() const { return UiTestWorld::Rect(content)->anchoredPosition().y; }

    GameObject* view = nullptr;
    GameObject* content = nullptr;
    ScrollRect* scroll = nullptr;
    int clicks[10] = {};
};
// Screen pixels: the view spans 170..370 × 380..580; row 0 is its upper half at first.
const vec2 kRow0{270, 530};
}  // namespace

TEST(ScrollRectTest, DragScrollsWithoutClickingAndATapStillClicks) {
    UiTestWorld ui;
    ScrollView sv(ui);
    EXPECT_FLOAT_EQ(UiTestWorld::Rect(sv.content)->size().y, 2000);

    ui.Tap(kRow0);
    EXPECT_EQ(sv.clicks[0], 1);

    ui.Drag(kRow0, kRow0 + vec2(0, 100), 10);  // 100 pixels up is 200 canvas units: one row
    EXPECT_EQ(sv.clicks[0], 1);                // only the tap before
    EXPECT_EQ(sv.clicks[1], 0);
    EXPECT_GE(sv.Offset(), 179);  // the finger's 90 pixels past the drag threshold, and some glide
    EXPECT_FALSE(sv.scroll->isDragging());

    // The row under the finger is now row 1 (or further, with the glide): a tap clicks that one.
    ui.tw.Step(5);
    EXPECT_EQ(sv.scroll->velocity(), vec2(0));
    float rest = sv.Offset();
    int below = int((rest + 100) / 200);  // the row under kRow0, 100 units below the top edge
    ui.Tap(kRow0);
    EXPECT_EQ(sv.clicks[below], 1);
}

TEST(ScrollRectTest, GlideSlowsDownAndClampedContentStopsAtItsEnds) {
    UiTestWorld ui;
    ScrollView sv(ui);
    // A quick flick: 60 pixels in three frames, then let go.
    ui.Drag(kRow0, kRow0 + vec2(0, 60), 3);
    float afterDrag = sv.Offset();
    float speed = sv.scroll->velocity().y;
    EXPECT_GT(speed, 0);
    ui.tw.Step(0.25f);
    EXPECT_GT(sv.Offset(), afterDrag);          // it glides on
    EXPECT_LT(sv.scroll->velocity().y, speed);  // slower and slower
    ui.tw.Step(5);
    EXPECT_EQ(sv.scroll->velocity(), vec2(0));

    // Far past the bottom: clamped to the last page (2000 - 400), and the top is 0.
    ui.Drag(kRow0, kRow0 + vec2(0, 400), 4);
    ui.Drag({270, 390}, {270, 900}, 4);
    ui.tw.Step(3);
    EXPECT_NEAR(sv.Offset(), 1600, 0.01f);
    EXPECT_NEAR(sv.scroll->verticalNormalizedPosition(), 0, 1e-4f);
    for (int i = 0; i < 3; ++i) ui.Drag({270, 570}, {270, 10}, 4);
    ui.tw.Step(3);
    EXPECT_NEAR(sv.Offset(), 0, 0.01f);
    EXPECT_NEAR(sv.scroll->verticalNormalizedPosition(), 1, 1e-4f);
}

TEST(ScrollRectTest, ElasticContentSpringsBackAfterOverscroll) {
    UiTestWorld ui;
    ScrollView sv(ui, ScrollMovement::Elastic);
    ui.Down(kRow0);
    ui.Move(kRow0 + vec2(0, -30));
    ui.Move(kRow0 + vec2(0, -60));  // past the top: the content follows, but less than the finger
    float over = sv.Offset();
    EXPECT_LT(over, 0);
    EXPECT_GT(over, -120);
    ui.Up(kRow0 + vec2(0, -60));
    ui.tw.Step(2);
    EXPECT_NEAR(sv.Offset(), 0, 0.5f);
}

TEST(ScrollRectTest, RowsOutsideTheViewportAreClippedFromThePointerAndFromView) {
    UiTestWorld ui;
    ScrollView sv(ui);
    GameObject* row3 = sv.content->transform()->GetChild(3)->gameObject();
    // Row 3 lies below the viewport: its rectangle is on screen but masked.
    Rect r = UiSystem::ScreenRect(UiTestWorld::Rect(row3));
    EXPECT_LT(r.yMax(), 380);
    EXPECT_FALSE(UiSystem::IsVisible(row3));
    EXPECT_EQ(EventSystem::Get().RaycastAt(r.center()), nullptr);
    EXPECT_TRUE(UiSystem::IsVisible(sv.content->transform()->GetChild(0)->gameObject()));

    sv.scroll->SetVerticalNormalizedPosition(0);  // to the bottom
    ui.tw.Step();
    EXPECT_NEAR(sv.Offset(), 1600, 0.01f);
    EXPECT_FALSE(UiSystem::IsVisible(sv.content->transform()->GetChild(0)->gameObject()));
    EXPECT_TRUE(UiSystem::IsVisible(sv.content->transform()->GetChild(9)->gameObject()));
}
