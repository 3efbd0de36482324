/*
 * Checks the arithmetic that turns a canvas scale, anchors, a pivot and a size into a rectangle on
 * screen. Tables of cases state the expected result in canvas units, and the test converts it to
 * pixels with the scale for that screen before comparing. Later tests change a parent or a child
 * after creation and check which values are kept and which are derived again, including for a copy
 * placed under another parent.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Instantiate.h"
#include "tests/platform/ui/UiTestWorld.h"

namespace {
// Compares each component within a hundredth, since scaling by factors such as 1200 / 1080 leaves
// rounding errors; the label tells which table row failed.
void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
    constexpr float eps = 0.01f;
    EXPECT_NEAR(got.x, want.x, eps) << what;
    EXPECT_NEAR(got.y, want.y, eps) << what;
    EXPECT_NEAR(got.width, want.width, eps) << what;
    EXPECT_NEAR(got.height, want.height, eps) << what;
}
}  // namespace

TEST(CanvasScalerTest, ScaleFollowsWidthHeightOrTheirLogBlend) {
    // A match of 0 takes screen width / 1080, 1 takes height / 1920, and values between blend the
    // two logarithms, so 0.5 gives their geometric mean. Rows that leave out the last field use
    // the match mode.
    struct Case {
        vec2 screen;
        float match;
        float scale;
        CanvasScreenMatch mode = CanvasScreenMatch::MatchWidthOrHeight;
    };
    // In the Expand rows the match value has no effect: 540 × 1170 offers 0.5 by width and about
    // 0.61 by height, and the smaller one wins.
    const Case cases[] = {
        {{540, 960}, 0, 0.5f},
        {{540, 960}, 1, 0.5f},
        {{1080, 1920}, 0.5f, 1},
        {{1200, 1600}, 0, 1200.f / 1080},
        {{1200, 1600}, 1, 1600.f / 1920},
        {{1200, 1600}, 0.5f, 0.962250f},  // sqrt(1200/1080 × 1600/1920)
        // Expand: the smaller scale, so the whole reference stays on screen.
        {{540, 1170}, 0.5f, 0.5f, CanvasScreenMatch::Expand},
        {{768, 1024}, 0.5f, 1024.f / 1920, CanvasScreenMatch::Expand},
    };
    for (const Case& c : cases) {
        UiTestWorld ui(int(c.screen.x), int(c.screen.y), c.match);
        // The mode is changed after the world was built, so the layout has to be updated before
        // the scale factor is read.
        ui.scaler->screenMatchMode = c.mode;
        UiSystem::Get().UpdateLayout();
        EXPECT_NEAR(ui.canvas->scaleFactor(), c.scale, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
        // The canvas covers the screen exactly.
        ExpectRect(UiSystem::ScreenRect(UiTestWorld::Rect(ui.canvasObject)), {0, 0, c.screen.x, c.screen.y},
                   "canvas");
    }
}

// Where a rectangle lands for each kind of anchoring and pivot, inside the canvas and inside a
// 400 × 300 panel whose lower-left corner sits at the canvas centre; on three screens.
TEST(RectPlacementTest, AnchorsPivotAndParentSizeOnThreeScreens) {
    struct Case {
        const char* what;
        // Five pairs in order: lower anchor, upper anchor, pivot, anchored position, and size
        // added to the span between the anchors.
        Placement p;
        // The expected rectangle in canvas units, from the parent's lower-left corner, for a parent of size
        // P.
        std::function<Rect(vec2 P)> expected;
    };
    // The size is the anchor span plus the size delta, and the pivot lands at the anchored
    // position measured from the same fraction of the span. For the last row in the 400 × 300
    // panel, the anchors span 100..300 by 75..150. The width is 200 + 10 = 210, centred on 200, so
    // the rectangle starts at x = 95 and y = 75.
    const Case cases[] = {
        {"centred",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}},
         [](vec2 P) { return Rect(P.x / 2 - 100, P.y / 2 - 50, 200, 100); }},
        {"lower left corner",
         {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}},
         [](vec2) { return Rect(10, 20, 100, 50); }},
        {"upper right corner, pivot there too",
         {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}},
         [](vec2 P) { return Rect(P.x - 110, P.y - 70, 100, 50); }},
        {"upper right anchor, centred pivot",
         {{1, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {100, 50}},
         [](vec2 P) { return Rect(P.x - 50, P.y - 25, 100, 50); }},
        {"stretched both ways, inset",
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -80}},
         [](vec2 P) { return Rect(20, 40, P.x - 40, P.y - 80); }},
        {"stretched both ways, moved",
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {30, -10}, {0, 0}},
         [](vec2 P) { return Rect(30, -10, P.x, P.y); }},
        {"top bar",
         {{0, 1}, {1, 1}, {0.5f, 1}, {0, -100}, {-100, 200}},
         [](vec2 P) { return Rect(50, P.y - 300, P.x - 100, 200); }},
        {"left column, bottom pivot",
         {{0, 0}, {0, 1}, {0, 0}, {5, 10}, {80, -20}},
         [](vec2 P) { return Rect(5, 10, 80, P.y - 20); }},
        {"centre anchor, upper-left pivot",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 100}},
         [](vec2 P) { return Rect(P.x / 2, P.y / 2 - 100, 100, 100); }},
        {"anchor span in the middle",
         {{0.25f, 0.25f}, {0.75f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 0}},
         [](vec2 P) { return Rect(P.x / 4 - 5, P.y / 4, P.x / 2 + 10, P.y / 4); }},
    };
    const vec2 screens[] = {{540, 960}, {1080, 1920}, {1200, 1600}};
    for (vec2 screen : screens) {
        UiTestWorld ui(int(screen.x), int(screen.y), 0);
        float s = screen.x / 1080;  // matching the width
        // The canvas is 1080 units wide on each screen and its height varies: 1920 units for the
        // first two, 1600 / (1200 / 1080) = 1440 for the third.
        vec2 canvasSize = screen / s;
        GameObject* panel = ui.Make("Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {400, 300}});
        for (const Case& c : cases) {
            // A null parent stands for the canvas itself, so each placement is tried directly in
            // the canvas and again inside the panel.
            for (GameObject* parent : {static_cast<GameObject*>(nullptr), panel}) {
                vec2 parentSize = parent ? vec2(400, 300) : canvasSize;
                // The panel's pivot is its lower-left corner and is anchored to the canvas centre,
                // so that centre is the origin for its children.
                vec2 parentOrigin = parent ? canvasSize / 2.0f : vec2(0);
                GameObject* g = ui.Make(c.what, c.p, parent);
                Rect local = c.expected(parentSize);
                // Shifts to the parent's origin, then scales to pixels. At 540 × 960 the lower
                // left case in the panel gives x = 0.5 × (540 + 10) = 275 and y = 0.5 × (960 + 20)
                // = 490, sized 50 × 25.
                Rect want(s * (parentOrigin.x + local.x), s * (parentOrigin.y + local.y), s * local.width,
                          s * local.height);
                ExpectRect(UiSystem::ScreenRect(UiTestWorld::Rect(g)), want,
                           std::string(c.what) + (parent ? " in panel" : " in canvas") + " at " +
                               std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
                Destroy(g);
            }
        }
    }
}

TEST(RectPlacementTest, ParentResizeKeepsAnchoredPositionAndPlainMovesAreRespected) {
    UiTestWorld ui;
    GameObject* panel = ui.Make("Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300}});
    GameObject* child = ui.Make("Child", {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}}, panel);
    RectTransform* p = UiTestWorld::Rect(panel);
    RectTransform* c = UiTestWorld::Rect(child);

    p->SetSizeDelta({600, 300});  // the corner it hangs from moves out by 100
    EXPECT_EQ(c->anchoredPosition(), vec2(-10, -10));
    // From the panel's centre the upper right corner is now at (300, 150), and the child's pivot
    // hangs (-10, -10) from it.
    EXPECT_EQ(vec2(c->localPosition()), vec2(290, 140));

    // Moved as a plain transform (a tween of the local position): the anchored position follows.
    c->SetLocalPosition({250, 100, 0});
    // Derived backwards from the same corner: 250 - 300 and 100 - 150. The next resize brings the
    // corner to (200, 150) and keeps this new offset, which gives (150, 100).
    EXPECT_EQ(c->anchoredPosition(), vec2(-50, -50));
    p->SetSizeDelta({400, 300});
    EXPECT_EQ(vec2(c->localPosition()), vec2(150, 100));

    // Rotation and scale come from the transform: a half turn about the pivot.
    c->SetAnchoredPosition({0, 0});
    c->SetLocalEulerAngles({0, 0, 180});
    ui.tw.Step();
    Rect r = UiSystem::ScreenRect(c);  // 0.5 pixels per unit at 540 × 960
    // The pivot sits on the panel's corner, (200, 150) units or (100, 75) pixels from the screen
    // centre. Unturned, the square would lie to the left of and below that point; after the half
    // turn it lies to the right and above, so the pivot becomes its lower-left corner.
    ExpectRect(r, {270 + 100, 480 + 75, 25, 25}, "turned about its upper right pivot");
}

TEST(RectPlacementTest, CopiesKeepTheirPlacementUnderAnotherParent) {
    UiTestWorld ui;
    GameObject* small = ui.Make("Small", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
    // Differs from the small parent in both size and position, so a copy that merely kept its
    // local position of (-90, 30) would fail the last check.
    GameObject* big = ui.Make("Big", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {800, 600}});
    GameObject* item = ui.Make("Item", {{0, 1}, {0, 1}, {0, 1}, {10, -20}, {50, 40}}, small);
    GameObject* copy = Instantiate(item, big->transform());
    RectTransform* c = UiTestWorld::Rect(copy);
    EXPECT_EQ(c->anchoredPosition(), vec2(10, -20));
    EXPECT_EQ(c->size(), vec2(50, 40));
    EXPECT_EQ(vec2(c->localPosition()), vec2(-400 + 10, 300 - 20));  // at the big one's upper left
}
