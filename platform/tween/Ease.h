#pragma once
// Easing curves: map the linear progress t in [0, 1] of a tween to the progress of its value.
#include <functional>

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// A custom curve: progress in, eased progress out (it need not start at 0 or end at 1).
using EaseFunction = std::function<float(float)>;

struct Easing {
    // How far the Back curves swing past their ends.
    static constexpr float kDefaultOvershoot = 1.70158f;
    // The built-in curves give exactly 0 at t <= 0 and exactly 1 at t >= 1. `overshoot` only
    // shapes the Back family.
    static float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot);
    static const char* Name(Ease ease);
};
