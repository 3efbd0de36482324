/*
 * Drives the UI tween shortcuts on a single image object that also carries a canvas group and has
 * a child label. A table pairs a way to start each tween with a way to read the value it moves,
 * and one loop resets the shared components, starts the tween and samples it over four frames. The
 * tweens live in the test world, so values move only when frames are stepped. A final part starts
 * two tweens and cancels them through their object.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiTweens.h"
#include "tests/platform/ui/UiTestWorld.h"

// Each shortcut moves its own value, linearly over 1 s in 0.25 s frames, and nothing else.
TEST(UiTweensTest, ShortcutsMoveTheirValueAndStopWithTheirObject) {
    UiTestWorld ui;
    GameObject* g = ui.MakeImage("Thing", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}});
    GameObject* text = ui.Make("Text", {}, g);
    RectTransform* rt = UiTestWorld::Rect(g);
    auto* image = g->GetComponent<Image>();
    auto* label = text->AddComponent<Label>();
    auto* group = g->AddComponent<CanvasGroup>();

    struct Case {
        const char* what;
        std::function<Tween()> start;
        std::function<float()> read;
        float from, to;
    };
    // The lambdas capture by reference and run later, so each tween is created after the loop's
    // reset and starts from the values in `from`. One number is read per case: the colour case
    // goes from white to (0, 1, 1, 1), so red is the channel to watch.
    const Case cases[] = {
        {"image fade", [&] { return FadeTo(image, 0.0f, 1); }, [&] { return image->color.a; }, 1, 0},
        {"label fade", [&] { return FadeTo(label, 0.5f, 1); }, [&] { return label->color.a; }, 1, 0.5f},
        {"group fade", [&] { return FadeTo(group, 0.2f, 1); }, [&] { return group->alpha; }, 1, 0.2f},
        {"colour", [&] { return ColorTo(image, Color(0, 1, 1, 1), 1); }, [&] { return image->color.r; }, 1,
         0},
        {"fill", [&] { return FillAmountTo(image, 0.0f, 1); }, [&] { return image->fillAmount; }, 1, 0},
        {"anchored position",
         [&] {
             return AnchorPosTo(rt, {40, 80}, 1);
         },
         [&] { return rt->anchoredPosition().y; }, 0, 80},
        {"anchored x", [&] { return AnchorPosXTo(rt, -40, 1); }, [&] { return rt->anchoredPosition().x; }, 0,
         -40},
        {"anchored y", [&] { return AnchorPosYTo(rt, 120, 1); }, [&] { return rt->anchoredPosition().y; }, 0,
         120},
        {"pivot",
         [&] {
             return PivotTo(rt, {1, 0}, 1);
         },
         [&] { return rt->pivot().x; }, 0.5f, 1},
        {"pivot y", [&] { return PivotYTo(rt, 0.0f, 1); }, [&] { return rt->pivot().y; }, 0.5f, 0},
        {"size",
         [&] {
             return SizeDeltaTo(rt, {300, 100}, 1);
         },
         [&] { return rt->sizeDelta().x; }, 100, 300},
    };
    for (const Case& c : cases) {
        // All targets are shared between cases, so what the previous tween left behind must be
        // undone first. After the image fade, for example, alpha stands at 0.
        image->color = Color::White();
        image->fillAmount = 1;
        label->color = Color::Black();
        group->alpha = 1;
        rt->SetAnchoredPosition({0, 0});
        rt->SetPivot({0.5f, 0.5f});
        rt->SetSizeDelta({100, 100});
        c.start().SetEase(Ease::Linear);
        EXPECT_FLOAT_EQ(c.read(), c.from) << c.what << ": nothing moves in the creating call";
        for (int i = 1; i <= 4; ++i) {
            ui.tw.Frames(1, 0.25f);
            // With the size case, 100 to 300, the four frames expect 150, 200, 250 and 300.
            EXPECT_NEAR(c.read(), c.from + (c.to - c.from) * 0.25f * float(i), 1e-4f)
                << c.what << " frame " << i;
        }
    }

    // Killed through the object: every shortcut's target is a component of it.
    FadeTo(image, 0.0f, 1);
    AnchorPosXTo(rt, 500, 1);
    // The count of 2 also shows that the table's tweens, each run for its full second, are no
    // longer alive.
    EXPECT_EQ(Tweens::Kill(g), 2);
    ui.tw.Frames(4, 0.25f);
    // The last table case moved only the size, so alpha 1 and x 0 are still its reset values.
    EXPECT_FLOAT_EQ(image->color.a, 1);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 0);
}
