/*
 * Checks the mapping between pixels and world points in both directions, for perspective and
 * orthographic cameras and for several screen shapes. Pixels start at the bottom-left corner, and
 * the third screen component is the distance in front of the camera along its view. Screen's size
 * is global state that the camera reads when asked, so tests that change it put the old values
 * back for those that follow.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "tests/support/TestWorld.h"

namespace {
void ExpectNear(vec3 a, vec3 b, const char* what, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}
}  // namespace

// 540 × 960 pixels; at 60° and 10 units away the view is 2·tan 30°·10 = 11.547 units high.
TEST(CameraTest, ScreenToWorldAndBack) {
    // Half the view's height and width at depth 10: 5.7735 and 5.7735 · 0.5625 = 3.2476.
    constexpr float H = 5.7735f, W = H * 540.0f / 960.0f;
    struct Case {
        const char* what;
        vec3 position, euler;
        bool orthographic;
        vec3 screen, world;
    };
    // At depth 5 the half width shrinks to W / 2 and the point lies at z = -10 + 5 = -5. The
    // orthographic case keeps its size at depth 3: half height 5, which the test leaves as the
    // camera has it, and half width 2.8125, at z = -10 + 3 = -7.
    const Case cases[] = {
        {"centre on the depth plane", {0, 0, -10}, {0, 0, 0}, false, {270, 480, 10}, {0, 0, 0}},
        {"top edge", {0, 0, -10}, {0, 0, 0}, false, {270, 960, 10}, {0, H, 0}},
        {"bottom-left corner is the origin", {0, 0, -10}, {0, 0, 0}, false, {0, 0, 10}, {-W, -H, 0}},
        {"right edge, half as far", {0, 0, -10}, {0, 0, 0}, false, {540, 480, 5}, {W / 2, 0, -5}},
        {"moved camera", {2, 3, -4}, {0, 0, 0}, false, {540, 960, 10}, {2 + W, 3 + H, 6}},
        {"turned to look along +x: right is -z", {0, 0, 0}, {0, 90, 0}, false, {540, 480, 10}, {10, 0, -W}},
        {"tilted down 90: up is +z", {0, 10, 0}, {90, 0, 0}, false, {270, 960, 10}, {0, 0, H}},
        {"orthographic ignores depth for size",
         {0, 0, -10},
         {0, 0, 0},
         true,
         {0, 960, 3},
         {-5 * 0.5625f, 5, -7}},
    };
    for (const Case& c : cases) {
        TestWorld tw;
        GameObject* g = GameObject::New("Camera");
        g->transform()->SetPosition(c.position);
        g->transform()->SetRotation(Math::Euler(c.euler));
        auto* cam = g->AddComponent<Camera>();
        cam->orthographic = c.orthographic;
        ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world, c.what);
        // The tolerance is wider because the result is in pixels: at depth 10 one unit spans about
        // 83 of them, so a tiny world error grows.
        ExpectNear(cam->WorldToScreenPoint(c.world), c.screen, c.what, 0.05f);
    }
}

TEST(CameraTest, AspectFollowsTheScreenAndRaysGoThroughThePixel) {
    TestWorld tw;
    GameObject* g = GameObject::New("Camera");
    g->transform()->SetPosition({0, 0, -10});
    auto* cam = g->AddComponent<Camera>();
    // EXPECT checks do not leave the test when they fail, so the restore at the end is still
    // reached.
    int w = Screen::width, h = Screen::height;
    Screen::width = 1000;
    Screen::height = 500;
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
    // A wider screen shows more sideways at the same height.
    ExpectNear(cam->ScreenToWorldPoint({1000, 250, 10}), {5.7735f * 2, 0, 0}, "wide right edge");
    Ray ray = cam->ScreenPointToRay({750, 125, 0});
    // Solves origin.z + t · direction.z = 0 for t. The plane is 10 units in front of the camera,
    // hence the depth of 10 in the comparison; both give about (5.7735, -2.8868, 0).
    vec3 onPlane = ray.GetPoint(-ray.origin.z / ray.direction.z);  // the plane z = 0
    ExpectNear(onPlane, cam->ScreenToWorldPoint({750, 125, 10}), "ray meets the plane at the pixel");
    Screen::width = w;
    Screen::height = h;
}

// A taller screen than minAspect keeps the reference width in view (and the projection agrees);
// a wider one keeps its height, as without minAspect.
TEST(CameraTest, MinAspectWidensTallerScreensOnly) {
    TestWorld tw;
    GameObject* g = GameObject::New("Camera");
    g->transform()->SetPosition({0, 0, -10});
    auto* cam = g->AddComponent<Camera>();
    cam->minAspect = 0.5625f;
    const int w = Screen::width, h = Screen::height;
    constexpr float H = 5.7735f, W = H * 0.5625f;
    struct Case {
        const char* what;
        int width, height;
        vec3 world;  // where the top-right corner lands on the plane 10 units away
    };
    // 540 / 1170 is 0.46, below minAspect, so the half width stays 3.2476 and the half height
    // grows to about 7.04. 768 / 1024 is 0.75, above it, so the height stays and the half width
    // becomes 4.33.
    const Case cases[] = {
        {"9:16 as authored", 540, 960, {W, H, 0}},
        {"taller: same width, more height", 540, 1170, {W, W * 1170 / 540, 0}},
        {"wider: same height", 768, 1024, {H * 0.75f, H, 0}},
    };
    // One camera serves all the cases, so each change of Screen must be picked up without making
    // it anew.
    for (const Case& c : cases) {
        Screen::width = c.width;
        Screen::height = c.height;
        const vec3 corner(static_cast<float>(c.width), static_cast<float>(c.height), 10);
        ExpectNear(cam->ScreenToWorldPoint(corner), c.world, c.what);
        ExpectNear(cam->WorldToScreenPoint(c.world), corner, c.what, 0.05f);
    }
    cam->orthographic = true;
    Screen::width = 540;
    Screen::height = 1170;
    // The same rule without perspective: half width 2.8125, half height 2.8125 · 1170 / 540 =
    // 6.094.
    ExpectNear(cam->ScreenToWorldPoint({540, 1170, 10}), {5 * 0.5625f, 5 * 0.5625f * 1170 / 540, 0},
               "orthographic");
    Screen::width = w;
    Screen::height = h;
}
