/*
 * Checks that a canvas is laid out again in the frame after something on it changes, and is
 * otherwise left alone. Each case builds a fresh Menu, applies one change and steps a frame, then
 * looks at the canvas's pass counter and at its rectangles. A forced rebuild gives the reference
 * result, so a pass that ran but left a rectangle out of date is caught too. The second canvas
 * shows that the work stays on the canvas that changed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "tests/platform/ui/UiTestWorld.h"

namespace {
// A column that sizes itself to a wrapped title and a box, and a second canvas nobody touches.
struct Menu {
    UiTestWorld ui;
    GameObject* column = nullptr;
    GameObject* title = nullptr;
    GameObject* box = nullptr;
    GameObject* spare = nullptr;  // under the canvas, outside the column
    Label* label = nullptr;
    VerticalLayoutGroup* group = nullptr;
    LayoutElement* element = nullptr;
    Canvas* other = nullptr;

    Menu() {
        column = ui.Make("Column", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {0, 0}, {300, 0}});
        group = column->AddComponent<VerticalLayoutGroup>();
        group->childControlWidth = true;
        group->childControlHeight = true;
        column->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
        title = ui.Make("Title", {}, column);
        label = title->AddComponent<Label>();
        label->text = "one two three";
        box = ui.Make("Box", {}, column);
        element = box->AddComponent<LayoutElement>();
        element->preferredHeight = 100;
        spare = ui.Make("Spare", {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {80, 40}});
        GameObject* o = GameObject::New("Other", nullptr, std::make_unique<RectTransform>());
        other = o->AddComponent<Canvas>();
        o->AddComponent<CanvasScaler>();
        GameObject* panel = GameObject::New("Panel", o->transform(), std::make_unique<RectTransform>());
        panel->AddComponent<VerticalLayoutGroup>();
        ui.Make("Item", {}, panel);
        // Lets the first layout finish before a test reads its pass counts. If passes were still
        // due here, the check that an idle frame adds none would fail.
        for (int i = 0; i < 3; ++i) ui.tw.Step();
    }

    int Passes(const Canvas* c) const { return UiSystem::Get().LayoutPasses(c); }

    // Every rectangle of the canvas: where it is and how big.
    std::vector<vec2> Placements() const {
        // Each rectangle adds two entries, local position and then size, with nothing to say whose
        // they are. Two results can be compared only while the hierarchy stays the same, so any
        // reparenting must come before the first of them.
        std::vector<vec2> out;
        for (auto* rt : ui.canvasObject->GetComponentsInChildren<RectTransform>(true)) {
            out.push_back(vec2(rt->localPosition()));
            out.push_back(rt->size());
        }
        return out;
    }
};
}  // namespace

TEST(UiLayoutPassTest, AChangeIsLaidOutInTheNextFrameAndAnUntouchedCanvasIsNotLaidOut) {
    struct Case {
        const char* what;
        bool layoutMoves;  // the layout itself puts something elsewhere afterwards
        std::function<void(Menu&)> change;
    };
    auto rt = UiTestWorld::Rect;
    const Case cases[] = {
        {"anchors", true,
         [&](Menu& m) {
             rt(m.column)->SetAnchors({0.5f, 0}, {0.5f, 1});
         }},
        {"pivot", false,
         [&](Menu& m) {
             rt(m.column)->SetPivot({0, 0});
         }},
        {"size", true,
         [&](Menu& m) {
             rt(m.column)->SetSizeDelta({200, 0});
         }},
        {"anchored position", true,
         [&](Menu& m) {
             rt(m.box)->SetAnchoredPosition({30, 30});
         }},
        {"moved as a plain transform", true,
         [](Menu& m) { m.box->transform()->SetLocalPosition(vec3(55, 66, 0)); }},
        {"scale", false, [](Menu& m) { m.box->transform()->SetLocalScale(vec3(2, 2, 1)); }},
        {"text", true,
         [](Menu& m) { m.label->text = "one two three four five six seven eight nine ten eleven"; }},
        {"font size", true, [](Menu& m) { m.label->fontSize = 60; }},
        {"layout element", true, [](Menu& m) { m.element->preferredHeight = 250; }},
        {"layout group", true, [](Menu& m) { m.group->spacing = 40; }},
        {"layout element switched off", true, [](Menu& m) { m.element->SetEnabled(false); }},
        {"child deactivated", true, [](Menu& m) { m.title->SetActive(false); }},
        {"text changed while hidden, then shown", true,
         [](Menu& m) {
             // Hiding the title already raises the pass count, so it is the comparison with the
             // full rebuild that shows text set on an inactive label being picked up once the
             // label is shown.
             m.title->SetActive(false);
             m.ui.tw.Step();
             m.label->text = "one two three four five six seven eight nine ten eleven";
             m.ui.tw.Step();
             m.title->SetActive(true);
         }},
        {"child moved into the column", true,
         [](Menu& m) { m.spare->transform()->SetParent(m.column->transform()); }},
        {"screen size", true, [](Menu&) { Screen::width = 720; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case keeps the changes apart, and its destructor puts back the
        // Screen width that the last case overwrites.
        Menu m;
        const int menuBefore = m.Passes(m.ui.canvas), otherBefore = m.Passes(m.other);
        ASSERT_GT(otherBefore, 0);
        m.ui.tw.Step();
        EXPECT_EQ(m.Passes(m.ui.canvas), menuBefore) << "laid out again with nothing changed";
        c.change(m);
        // Taken after the change but before the frame, so it already holds what the change itself
        // set. In the anchored position case that is the box at its displaced place, and a later
        // difference can only come from the layout moving something.
        const std::vector<vec2> stale = m.Placements();
        m.ui.tw.Step();
        // Layout reads no scale, so a pulsing button costs no pass.
        const bool scale = std::string_view(c.what) == "scale";
        EXPECT_EQ(m.Passes(m.ui.canvas) > menuBefore, !scale);
        // What a full layout would make of it now.
        const std::vector<vec2> laidOut = m.Placements();
        LayoutRebuilder::ForceRebuildLayoutImmediate(m.ui.canvas->rectTransform());
        EXPECT_EQ(laidOut, m.Placements());
        if (c.layoutMoves) {
            EXPECT_NE(laidOut, stale);
        }
        // Settled: further frames leave it alone.
        m.ui.tw.Step();
        // A frame goes by before this count is taken, so a follow-up pass right after the change
        // is tolerated; the two frames after it must add none.
        const int settled = m.Passes(m.ui.canvas);
        m.ui.tw.Step();
        m.ui.tw.Step();
        EXPECT_EQ(m.Passes(m.ui.canvas), settled);
        // Both canvases carry a scaler, and the screen is common to them, so a new width may lay
        // out the other one as well.
        if (std::string_view(c.what) != "screen size") {
            EXPECT_EQ(m.Passes(m.other), otherBefore);
        }
    }
}
