/*
 * Runs the rendering tween shortcuts on a sprite, a camera and a shared material, with the test
 * world advancing time by hand. Linear easing makes the half-way values easy to predict. The last
 * part kills a running tween through its object and expects the colour to stay where it was.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTweens.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "tests/support/TestWorld.h"

TEST(RenderTweensTest, ShortcutsReachTheirValuesAndStopWithTheirTarget) {
    TestWorld tw;
    GameObject* g = GameObject::New("Thing");
    auto* sprite = g->AddComponent<SpriteRenderer>();
    auto* camera = g->AddComponent<Camera>();
    auto shared = std::make_shared<Material>();
    sprite->SetSharedMaterial(shared);

    FadeTo(sprite, 0.25f, 0.5f).SetEase(Ease::Linear);
    FieldOfViewTo(camera, 30, 0.5f).SetEase(Ease::Linear);
    FloatTo(sprite, "_Highlight", 1, 0.5f).SetEase(Ease::Linear);
    ColorTo(sprite, "_Color", Color::Red(), 0.5f).SetEase(Ease::Linear);
    EXPECT_EQ(sprite->color.a, 1);  // nothing inside the call
    tw.Frames(15);                  // half way
    // Half way from 1 to 0.25 is 0.625. The view angle reads 45 on its way to 30, so it began at
    // 60.
    EXPECT_NEAR(sprite->color.a, 0.625f, 1e-3f);
    EXPECT_NEAR(camera->fieldOfView, 45, 1e-3f);
    EXPECT_NEAR(sprite->material()->GetFloat("_Highlight"), 0.5f, 1e-3f);
    tw.Frames(15);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.25f);
    EXPECT_EQ(sprite->material()->GetColor("_Color"), Color::Red());
    EXPECT_FALSE(shared->HasProperty("_Highlight"));  // the renderer's own instance moved, not the asset

    // The shared-material form changes the asset itself.
    FloatTo(shared, "_Ratio", 1, 0.5f);
    tw.Step(0.6f);
    EXPECT_FLOAT_EQ(shared->GetFloat("_Ratio"), 1);

    ColorTo(sprite, Color::Blue(), 1);
    tw.Step(0.1f);
    // The count is 1 because the earlier tweens on this object have run their 0.5 seconds and
    // ended.
    EXPECT_EQ(Tweens::Kill(g), 1);  // found through the object
    Color stopped = sprite->color;
    tw.Step(1);
    EXPECT_EQ(sprite->color, stopped);
}
