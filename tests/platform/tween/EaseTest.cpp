// Every curve against its closed form, written out independently of the engine.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "platform/tween/Ease.h"

namespace {
// Compares the engine's easing curves with reference formulas computed in double. The table pairs
// an Ease value with a lambda for the same curve, and the first test walks it, calling
// Easing::Evaluate inside the range, at both ends and beyond them. The second test bypasses the
// table and passes an explicit overshoot to the back curves. Interior points are compared within a
// tolerance because Evaluate works on floats, while the ends must match exactly.
constexpr double kPi = std::numbers::pi;
constexpr double s = 1.70158;  // the default overshoot

// Four parabolas of equal steepness, each shifted right and raised so that neighbours meet at 1.
// At t = 0.5 the second applies: 0.5 - 1.5 / 2.75 squared and scaled gives 0.015625, plus 0.75 is
// 0.765625.
double Bounce(double t) {
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) return 7.5625 * (t - 1.5 / 2.75) * (t - 1.5 / 2.75) + 0.75;
    if (t < 2.5 / 2.75) return 7.5625 * (t - 2.25 / 2.75) * (t - 2.25 / 2.75) + 0.9375;
    return 7.5625 * (t - 2.625 / 2.75) * (t - 2.625 / 2.75) + 0.984375;
}

struct Curve {
    Ease ease;
    std::function<double(double)> closed;
};

const Curve kCurves[] = {
    {Ease::Linear, [](double t) { return t; }},
    {Ease::InSine, [](double t) { return 1 - std::cos(t * kPi / 2); }},
    {Ease::OutSine, [](double t) { return std::sin(t * kPi / 2); }},
    {Ease::InOutSine, [](double t) { return 0.5 * (1 - std::cos(kPi * t)); }},
    {Ease::InQuad, [](double t) { return t * t; }},
    {Ease::OutQuad, [](double t) { return t * (2 - t); }},
    {Ease::InOutQuad, [](double t) { return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t; }},
    {Ease::InCubic, [](double t) { return t * t * t; }},
    {Ease::OutCubic, [](double t) { return (t - 1) * (t - 1) * (t - 1) + 1; }},
    {Ease::InOutCubic,
     [](double t) { return t < 0.5 ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1; }},
    {Ease::InQuart, [](double t) { return t * t * t * t; }},
    {Ease::OutQuart, [](double t) { return 1 - (t - 1) * (t - 1) * (t - 1) * (t - 1); }},
    {Ease::InOutQuart, [](double t) { return t < 0.5 ? 8 * std::pow(t, 4) : 1 - 8 * std::pow(t - 1, 4); }},
    {Ease::InQuint, [](double t) { return std::pow(t, 5); }},
    {Ease::OutQuint, [](double t) { return 1 + std::pow(t - 1, 5); }},
    {Ease::InOutQuint, [](double t) { return t < 0.5 ? 16 * std::pow(t, 5) : 1 + 16 * std::pow(t - 1, 5); }},
    {Ease::InExpo, [](double t) { return std::pow(2, 10 * (t - 1)); }},
    {Ease::OutExpo, [](double t) { return 1 - std::pow(2, -10 * t); }},
    {Ease::InOutExpo,
     [](double t) { return t < 0.5 ? 0.5 * std::pow(2, 20 * t - 10) : 1 - 0.5 * std::pow(2, -20 * t + 10); }},
    {Ease::InCirc, [](double t) { return 1 - std::sqrt(1 - t * t); }},
    {Ease::OutCirc, [](double t) { return std::sqrt(t * (2 - t)); }},
    {Ease::InOutCirc,
     [](double t) {
         // The branch is chosen before the root is taken, which keeps its argument from going
         // negative: 4 * t * t stays below 1 only while t < 0.5.
         return t < 0.5 ? 0.5 * (1 - std::sqrt(1 - 4 * t * t))
                        : 0.5 * (std::sqrt(1 - std::pow(2 * t - 2, 2)) + 1);
     }},
    {Ease::InBack, [](double t) { return t * t * ((s + 1) * t - s); }},
    {Ease::OutBack, [](double t) { return (t - 1) * (t - 1) * ((s + 1) * (t - 1) + s) + 1; }},
    {Ease::InOutBack,
     [](double t) {
         // The in-out form widens the overshoot by 1.525, here to about 2.595. At t = 0.25 the
         // result is about -0.0997, so the curve dips below 0 before it rises.
         const double k = s * 1.525;
         return t < 0.5 ? 0.5 * (4 * t * t * ((k + 1) * 2 * t - k))
                        : 0.5 * ((2 * t - 2) * (2 * t - 2) * ((k + 1) * (2 * t - 2) + k) + 2);
     }},
    {Ease::InElastic,
     [](double t) { return -std::pow(2, 10 * (t - 1)) * std::sin((t - 1 - 0.075) * 2 * kPi / 0.3); }},
    {Ease::OutElastic,
     [](double t) { return std::pow(2, -10 * t) * std::sin((t - 0.075) * 2 * kPi / 0.3) + 1; }},
    {Ease::InOutElastic,
     [](double t) {
         // u runs from -1 to 1 with the halves meeting at 0. There the sine is taken at -pi / 2,
         // so w is -1 and both branches give 0.5.
         const double u = 2 * t - 1;
         const double w = std::sin((u - 0.1125) * 2 * kPi / 0.45);
         return t < 0.5 ? -0.5 * std::pow(2, 10 * u) * w : 0.5 * std::pow(2, -10 * u) * w + 1;
     }},
    {Ease::InBounce, [](double t) { return 1 - Bounce(1 - t); }},
    {Ease::OutBounce, [](double t) { return Bounce(t); }},
    {Ease::InOutBounce,
     [](double t) { return t < 0.5 ? 0.5 * (1 - Bounce(1 - 2 * t)) : 0.5 * (1 + Bounce(2 * t - 1)); }},
};

TEST(Ease, EveryCurveMatchesItsClosedFormAndItsEnds) {
    // Relies on InOutBounce being the last enumerator: a curve added before it raises the expected
    // count, and the test stops here until the table has a row for it.
    ASSERT_EQ(std::size(kCurves), static_cast<size_t>(Ease::InOutBounce) + 1)
        << "a curve has no closed form here";
    for (const Curve& c : kCurves) {
        SCOPED_TRACE(Easing::Name(c.ease));
        // These three values are exact in float, so the cast adds no error. 0.5 falls in the
        // second branch of the in-out formulas.
        for (double t : {0.25, 0.5, 0.75}) {
            EXPECT_NEAR(Easing::Evaluate(c.ease, static_cast<float>(t)), c.closed(t), 1e-5) << "t = " << t;
        }
        // The ends are checked against plain 0 and 1 because some formulas miss them: the InExpo
        // one gives 2^-10, about 0.001, at t = 0.
        EXPECT_EQ(Easing::Evaluate(c.ease, 0), 0.0f);
        EXPECT_EQ(Easing::Evaluate(c.ease, 1), 1.0f);
        // Progress outside 0..1 must be held at the nearer end, not extrapolated.
        EXPECT_EQ(Easing::Evaluate(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(c.ease, 1.5f), 1.0f);
    }
}

TEST(Ease, OvershootShapesTheBackCurves) {
    // With no overshoot the back curves are plain cubics; a larger one swings further past 1.
    EXPECT_NEAR(Easing::Evaluate(Ease::InBack, 0.5f, 0), 0.125, 1e-6);
    EXPECT_NEAR(Easing::Evaluate(Ease::OutBack, 0.5f, 0), 0.875, 1e-6);
    // By the OutBack formula at 0.7, an overshoot of 1 gives 1.036 and one of 3 gives 1.162.
    const float gentle = Easing::Evaluate(Ease::OutBack, 0.7f, 1);
    const float strong = Easing::Evaluate(Ease::OutBack, 0.7f, 3);
    EXPECT_GT(gentle, 1.0f);
    EXPECT_GT(strong, gentle);
    // An explicit overshoot gets the same 1.525 factor as the default: k = 4.575, and the expected
    // value is about -0.223.
    const double k = 3 * 1.525;
    EXPECT_NEAR(Easing::Evaluate(Ease::InOutBack, 0.25f, 3), 0.5 * 0.25 * ((k + 1) * 0.5 - k), 1e-5);
}
}  // namespace
