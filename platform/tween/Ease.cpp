/*
 * Maps the progress of a tween, from 0 to 1, to an eased progress by a closed formula for each
 * curve. Evaluate pins both ends and picks the formula, leaning on small helpers for the power and
 * bounce families. It keeps no state, so the same input gives the same result in any order of
 * calls. Back and elastic curves leave the 0 to 1 range on their way, so callers must not assume a
 * bounded result.
 */
#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace {
constexpr float kPi = std::numbers::pi_v<float>;

// Four arcs of one parabola, each shifted to its own lowest point. As n equals d squared, each arc
// ends at exactly 1 where the next begins. For t = 0.5 the second arc applies: 0.5 - 1.5/2.75 is
// about -0.0455, giving 0.015625 + 0.75 = 0.765625.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// In, out and in-out of a power curve.
float InPow(float t, int p) {
    return std::pow(t, static_cast<float>(p));
}
float OutPow(float t, int p) {
    return 1 - std::pow(1 - t, static_cast<float>(p));
}
float InOutPow(float t, int p) {
    // The factor 2^(p-1) makes both halves meet at 0.5. With p = 2, t = 0.25 gives 2 * 0.0625 =
    // 0.125, and t = 0.75 gives 1 - 0.25 / 2 = 0.875.
    return t < 0.5f ? std::pow(2.0f, static_cast<float>(p - 1)) * std::pow(t, static_cast<float>(p))
                    : 1 - std::pow(-2 * t + 2, static_cast<float>(p)) / 2;
}
}  // namespace

float Easing::Evaluate(Ease ease, float t, float overshoot) {
    // Exact ends matter because some formulas miss them: InExpo would start at 2^-10, about 0.001.
    // The limits also keep the circular curves from taking the root of a negative number.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float s = overshoot;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return InPow(t, 2);
        case Ease::OutQuad:
            return OutPow(t, 2);
        case Ease::InOutQuad:
            return InOutPow(t, 2);
        case Ease::InCubic:
            return InPow(t, 3);
        case Ease::OutCubic:
            return OutPow(t, 3);
        case Ease::InOutCubic:
            return InOutPow(t, 3);
        case Ease::InQuart:
            return InPow(t, 4);
        case Ease::OutQuart:
            return OutPow(t, 4);
        case Ease::InOutQuart:
            return InOutPow(t, 4);
        case Ease::InQuint:
            return InPow(t, 5);
        case Ease::OutQuint:
            return OutPow(t, 5);
        case Ease::InOutQuint:
            return InOutPow(t, 5);
        case Ease::InExpo:
            return std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
        case Ease::InBack:
            // Runs below 0 until t = s / (s + 1): with s = 1, t = 0.25 gives 0.03125 - 0.0625 =
            // -0.03125. An s of 0 leaves a plain cubic.
            return (s + 1) * t * t * t - s * t * t;
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + (s + 1) * u * u * u + s * u * u;
        }
        case Ease::InOutBack: {
            float k = s * 1.525f;
            float u = 2 * t;
            if (u < 1) return u * u * ((k + 1) * u - k) / 2;
            u -= 2;
            return (u * u * ((k + 1) * u + k) + 2) / 2;
        }
        case Ease::InElastic: {
            // One swing lasts 0.3 of the run. The offset 10.75 puts the sine at -1 for t = 1, so
            // the curve arrives at 1.
            constexpr float c = 2 * kPi / 3;
            return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * c);
        }
        case Ease::OutElastic: {
            constexpr float c = 2 * kPi / 3;
            return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * c) + 1;
        }
        case Ease::InOutElastic: {
            constexpr float c = 2 * kPi / 4.5f;
            float w = std::sin((20 * t - 11.125f) * c);
            return t < 0.5f ? -std::pow(2.0f, 20 * t - 10) * w / 2 : std::pow(2.0f, -20 * t + 10) * w / 2 + 1;
        }
        case Ease::InBounce:
            // The in curve is the out curve turned around in both time and value.
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // A value outside the enum falls back to linear.
    return t;
}

const char* Easing::Name(Ease ease) {
    // Indexed by the enum's number, so the order here must follow the enum; a number outside the
    // table gives "?".
    static const char* const names[] = {
        "Linear",    "InSine",     "OutSine",     "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
        "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
        "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
        "InOutCirc", "InBack",     "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
        "InBounce",  "OutBounce",  "InOutBounce",
    };
    int i = static_cast<int>(ease);
    return i >= 0 && i < static_cast<int>(std::size(names)) ? names[i] : "?";
}
