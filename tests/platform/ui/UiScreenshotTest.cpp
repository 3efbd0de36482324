#include <gtest/gtest.h>

#include "platform/content/AssetDatabase.h"
#include "platform/content/SceneFile.h"
#include "platform/core/Scene.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screenshot.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollRect.h"
#include "tests/platform/render/OffscreenGl.h"
#include "tests/platform/ui/UiTestWorld.h"

namespace {
bool Near(const Color& a, const Color& b, float eps = 3.0f / 255) {
    return std::abs(a.r - b.r) <= eps && std::abs(a.g - b.g) <= eps && std::abs(a.b - b.b) <= eps;
}

// Screen pixels of a point of an object's rectangle (0..1 across it), origin bottom-left.
vec2 PointOf(Scene* scene, const char* path, vec2 at = {0.5f, 0.5f}) {
    GameObject* g = scene->FindByPath(path);
    if (!g) return vec2(-1);
    Rect r = UiSystem::ScreenRect(UiTestWorld::Rect(g));
    return r.min() + r.size() * at;
}
}  // namespace

// The fixture screen drawn offscreen: written to ui_fixture.png in the build folder for a look, and
// checked where known things stand.
TEST(UiScreenshotTest, FixtureScreenDrawsItsPanelsButtonsLabelsAndFills) {
    TestWorld tw;
    OffscreenGl gl(540, 960);
    ASSERT_TRUE(gl.ok());
    RenderSystem::Install(tw.world());
    AssetDatabase::Of(tw.world())
        .SetRoots(std::filesystem::path(MAKEOVER_SOURCE_DIR) / "content",
                  std::filesystem::path(MAKEOVER_BINARY_DIR) / "cooked");
    Scene* scene = SceneFile::Load(tw.world(), "UiFixture");
    ASSERT_NE(scene, nullptr);
    tw.Step();
    Screenshot shot = Screenshot::Capture(540, 960);
    std::string error;
    EXPECT_TRUE(shot.WritePng(std::filesystem::path(MAKEOVER_BINARY_DIR) / "ui_fixture.png", error)) << error;

    auto pixel = [&](vec2 p) { return shot.Pixel(int(p.x), int(p.y)); };
    // The background where nothing else stands, the scroll view's light pad inside the panel.
    EXPECT_TRUE(Near(pixel({6, 940}), *Color::FromHex("#FCE4EC")));
    EXPECT_TRUE(
        Near(pixel(PointOf(scene, "Canvas/Panel/ScrollView", {0.01f, 0.5f})), *Color::FromHex("#FFF7FA")));
    // The first row's button is drawn at the top of the list, and no row spills out of the view.
    EXPECT_FALSE(Near(pixel(PointOf(scene, "Canvas/Panel/ScrollView/Content/Row0", {0.1f, 0.5f})),
                      *Color::FromHex("#FFF7FA")));
    vec2 under = PointOf(scene, "Canvas/Panel", {0.5f, 0.005f});
    EXPECT_FALSE(Near(pixel(under), *Color::FromHex("#FFF7FA")));
    // The bar is filled on its left and not on its right.
    Color left = pixel(PointOf(scene, "Canvas/Progress/Fill", {0.3f, 0.5f}));
    Color right = pixel(PointOf(scene, "Canvas/Progress/Fill", {0.9f, 0.5f}));
    EXPECT_FALSE(Near(left, right, 20.0f / 255));

    // The typewriter label shows its first 36 characters.
    auto* story = scene->FindByPath("Canvas/Story")->GetComponent<Label>();
    EXPECT_EQ(story->maxVisibleCharacters, 36);
    EXPECT_GT(story->characterCount(), 36);
}
