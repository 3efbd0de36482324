/*
 * Checks what a curve yields at a given time. Vector keys are interpolated, linearly or smoothly,
 * and held outside the first and last key, while sprite keys step from one name to the next. The
 * curves are built in memory, so no file or world is involved.
 */
#include <gtest/gtest.h>

#include "platform/anim/AnimationCurve.h"

namespace {
AnimationCurve Curve(Interpolation interpolation, std::vector<Keyframe> keys) {
    AnimationCurve c;
    c.interpolation = interpolation;
    c.keys = std::move(keys);
    return c;
}

TEST(AnimationCurve, LinearAndSmoothBetweenKeysAndHeldOutside) {
    const auto linear = Curve(Interpolation::Linear, {{1, vec3(0)}, {2, vec3(10, -10, 4)}});
    const auto smooth = Curve(Interpolation::Smooth, {{1, vec3(0)}, {2, vec3(10, -10, 4)}});
    // Three keys: the smooth curve passes through the middle one with its neighbours' slope.
    const auto hill = Curve(Interpolation::Smooth, {{0, vec3(0)}, {1, vec3(10)}, {2, vec3(20)}});
    struct Case {
        const char* label;
        const AnimationCurve& curve;
        float time;
        float x;
    };
    // The hill's slope is (20 - 0) / 2 = 10 at its middle key and 0 at its last. Halfway between
    // them the cubic gives 0.5 * 10 + 0.125 * 10 + 0.5 * 20 = 16.25, where a straight line would
    // give 15.
    const Case cases[] = {
        {"before the first key", linear, 0, 0},
        {"on a key", linear, 2, 10},
        {"after the last key", linear, 9, 10},
        {"linear, a quarter", linear, 1.25f, 2.5f},
        {"smooth, a quarter", smooth, 1.25f, 1.5625f},  // eases out of the key: 3u^2 - 2u^3
        {"smooth, halfway", smooth, 1.5f, 5},
        {"smooth, through the middle key", hill, 1, 10},
        {"smooth, from the middle key into the flat end", hill, 1.5f, 16.25f},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time).x, c.x, 1e-4) << c.label;
    EXPECT_FLOAT_EQ(linear.Evaluate(1.5f).y, -5);
    EXPECT_FLOAT_EQ(linear.Evaluate(1.5f).z, 2);
}

TEST(AnimationCurve, SpriteHoldsUntilTheNextKey) {
    AnimationCurve c;
    c.property = AnimatedProperty::Sprite;
    // Without keys the result is a null pointer, so it may be dereferenced only once there are
    // sprites.
    EXPECT_EQ(c.SpriteAt(0), nullptr);
    c.sprites = {{0.5f, "art/open"}, {1, "art/shut"}};
    const std::pair<float, const char*> cases[] = {
        {0, "art/open"}, {0.5f, "art/open"}, {0.99f, "art/open"}, {1, "art/shut"}, {5, "art/shut"}};
    for (const auto& [time, sprite] : cases) EXPECT_EQ(*c.SpriteAt(time), sprite) << time;
    EXPECT_FLOAT_EQ(c.EndTime(), 1);
}
}  // namespace
