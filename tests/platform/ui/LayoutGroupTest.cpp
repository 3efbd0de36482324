/*
 * Builds small layout trees in a test world, forces a rebuild and compares the resulting
 * rectangles with figures worked out by hand. The cases go from fixed-size children that are only
 * positioned, through children whose width the group controls, to a group that a fitter sizes from
 * its content and to wrapped text whose height depends on its width. Positions are mostly read in
 * the group's own space, so the expected numbers don't depend on where the group sits on screen.
 */
#include <gtest/gtest.h>

#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "tests/platform/ui/UiTestWorld.h"

namespace {
// Rectangles in the group's own space (lower-left corner at 0, 0), canvas units.
Rect InGroup(GameObject* group, GameObject* child) {
    // A child's local position runs from the group's pivot to the child's own pivot. Subtracting
    // the group's lower-left corner moves the origin there, and adding the child's rect offset
    // goes from its pivot to its corner. For child A in the upper left column: (-140, 120) -
    // (-200, -150) = (60, 270), and with the offset (-50, -25) that gives (10, 245).
    RectTransform* g = UiTestWorld::Rect(group);
    RectTransform* c = UiTestWorld::Rect(child);
    Rect r = c->rect();
    vec2 p = vec2(c->localPosition()) - g->rect().min();
    return {p.x + r.x, p.y + r.y, r.width, r.height};
}
}  // namespace

// Children of fixed sizes 100 × 50, 60 × 80 and 40 × 20 in a 400 × 300 group with padding
// left 10, right 20, top 5, bottom 15 and spacing 8, not resized by the group.
TEST(LayoutGroupTest, SpacingPaddingAndAlignmentPlaceChildrenAtOnce) {
    // One group setup with the rectangles expected for the three children, in the order they are
    // added. For the centred row, half of the 154 spare is 77, so A starts at 10 + 77 = 87; its
    // bottom is 15 + (280 - 50) / 2 = 130.
    struct Case {
        const char* what;
        bool vertical;
        ChildAlignment alignment;
        Rect a, b, c;  // expected, in the group's space
    };
    // Vertical: column 50 + 8 + 80 + 8 + 20 = 166 high, in 300 - 20 = 280 of room (114 spare).
    // Horizontal: row 100 + 8 + 60 + 8 + 40 = 216 wide, in 400 - 30 = 370 of room (154 spare).
    const Case cases[] = {
        {"column, upper left",
         true,
         ChildAlignment::UpperLeft,
         {10, 245, 100, 50},
         {10, 157, 60, 80},
         {10, 129, 40, 20}},
        {"column, middle centre",
         true,
         ChildAlignment::MiddleCenter,
         {145, 188, 100, 50},
         {165, 100, 60, 80},
         {175, 72, 40, 20}},
        {"column, lower right",
         true,
         ChildAlignment::LowerRight,
         {280, 131, 100, 50},
         {320, 43, 60, 80},
         {340, 15, 40, 20}},
        {"row, upper left",
         false,
         ChildAlignment::UpperLeft,
         {10, 245, 100, 50},
         {118, 215, 60, 80},
         {186, 275, 40, 20}},
        {"row, lower right",
         false,
         ChildAlignment::LowerRight,
         {164, 15, 100, 50},
         {272, 15, 60, 80},
         {340, 15, 40, 20}},
        {"row, middle centre",
         false,
         ChildAlignment::MiddleCenter,
         {87, 130, 100, 50},
         {195, 115, 60, 80},
         {263, 145, 40, 20}},
    };
    // Each case gets a fresh world, so no group or child is left over from the one before.
    for (const Case& c : cases) {
        UiTestWorld ui;
        GameObject* group = ui.Make("Group", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300}});
        LayoutGroup* layout = c.vertical
                                  ? static_cast<LayoutGroup*>(group->AddComponent<VerticalLayoutGroup>())
                                  : group->AddComponent<HorizontalLayoutGroup>();
        layout->padding = {10, 20, 5, 15};
        layout->spacing = 8;
        layout->childAlignment = c.alignment;
        // The expected figures need the spare room kept in one piece around the children, where
        // the alignment can divide it, so expansion is off on both axes.
        layout->childForceExpandWidth = false;
        layout->childForceExpandHeight = false;
        GameObject* a = ui.Make("A", {{}, {}, {0.5f, 0.5f}, {0, 0}, {100, 50}}, group);
        GameObject* b = ui.Make("B", {{}, {}, {0.5f, 0.5f}, {0, 0}, {60, 80}}, group);
        GameObject* d = ui.Make("C", {{}, {}, {0.5f, 0.5f}, {0, 0}, {40, 20}}, group);
        // Rebuilds on the spot, so the rectangles can be read without stepping the world.
        LayoutRebuilder::ForceRebuildLayoutImmediate(UiTestWorld::Rect(group));
        EXPECT_EQ(InGroup(group, a), c.a) << c.what;
        EXPECT_EQ(InGroup(group, b), c.b) << c.what;
        EXPECT_EQ(InGroup(group, d), c.c) << c.what;
    }
}

TEST(LayoutGroupTest, ControlledChildrenShareSpareRoomAndAFitterSizesTheGroupToItsContent) {
    UiTestWorld ui;
    GameObject* row = ui.Make("Row", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {0, 0}, {500, 100}});
    auto* layout = row->AddComponent<HorizontalLayoutGroup>();
    layout->childControlWidth = true;
    layout->childControlHeight = true;
    // Without forced expansion the spare width goes by flexible width alone: Fixed has none set
    // and stays at 120, while Stretchy takes its preferred 80 plus all of the 500 - 120 - 80 - 10
    // = 290 left over.
    layout->childForceExpandWidth = false;
    layout->spacing = 10;
    GameObject* fixed = ui.Make("Fixed", {}, row);
    auto* fixedSize = fixed->AddComponent<LayoutElement>();
    fixedSize->preferredWidth = 120;
    GameObject* stretchy = ui.Make("Stretchy", {}, row);
    auto* stretchySize = stretchy->AddComponent<LayoutElement>();
    stretchySize->preferredWidth = 80;
    stretchySize->flexibleWidth = 1;
    GameObject* hidden = ui.Make("Hidden", {}, row);
    hidden->SetActive(false);  // inactive children take no room

    LayoutRebuilder::ForceRebuildLayoutImmediate(UiTestWorld::Rect(row));
    EXPECT_EQ(InGroup(row, fixed), Rect(0, 0, 120, 100));
    EXPECT_EQ(InGroup(row, stretchy), Rect(130, 0, 370, 100));  // 500 - 120 - 10

    // Fitted to its content instead: the preferred sizes and the spacing, growing to the right of
    // its left pivot.
    auto* fitter = row->AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = FitMode::PreferredSize;
    hidden->SetActive(true);
    hidden->AddComponent<LayoutElement>()->preferredWidth = 30;
    LayoutRebuilder::ForceRebuildLayoutImmediate(UiTestWorld::Rect(row));
    // The 20 is two gaps of 10, now that three children are active. At this width nothing is
    // spare, so Stretchy falls back to 80 and Hidden starts at 120 + 10 + 80 + 10 = 220.
    EXPECT_FLOAT_EQ(UiTestWorld::Rect(row)->size().x, 120 + 80 + 30 + 20);
    EXPECT_EQ(InGroup(row, hidden), Rect(220, 0, 30, 100));
    // The pivot is on the left edge, so a change of width leaves that edge at 0 in the row's own
    // space.
    EXPECT_EQ(UiTestWorld::Rect(row)->rect().xMin(), 0);
}

TEST(LayoutGroupTest, WrappedLabelsMeasureTheirHeightAtTheirFinalWidth) {
    UiTestWorld ui;
    // Starts with no height at all: the final height has to come from the label by way of the
    // fitter. The width of 300 is fixed and decides where the text wraps.
    GameObject* column = ui.Make("Column", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {0, 0}, {300, 0}});
    auto* layout = column->AddComponent<VerticalLayoutGroup>();
    layout->childControlWidth = true;
    layout->childControlHeight = true;
    column->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    GameObject* text = ui.Make("Text", {}, column);
    auto* label = text->AddComponent<Label>();
    label->text = "one two three four five six seven eight nine ten";
    label->fontSize = 40;
    LayoutRebuilder::ForceRebuildLayoutImmediate(UiTestWorld::Rect(column));
    float height = UiTestWorld::Rect(column)->size().y;
    EXPECT_FLOAT_EQ(UiTestWorld::Rect(text)->size().x, 300);
    EXPECT_GT(label->Layout().lineCount(), 1);
    // The label is the only child and no padding is set, so the column is exactly as high as the
    // text.
    EXPECT_FLOAT_EQ(height, UiTestWorld::Rect(text)->size().y);
    // Laid out in a practically unlimited box the text doesn't wrap, which gives the unwrapped
    // height to compare with. Being over one and a half times that shows the column was sized for
    // the wrapped text.
    EXPECT_GT(height, label->LayoutFor({1e6f, 1e6f}).preferredSize().y * 1.5f);
}
