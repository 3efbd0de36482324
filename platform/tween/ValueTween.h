/*
 * Turns a getter, a setter and an end value into a tween that TweenCore can drive. Begin reads the
 * start and settles the absolute end, then Evaluate blends between those two stored values and
 * hands the result to the setter, so the getter is read once per Begin and not at each step. The
 * arithmetic that differs by type sits in TweenValue: the primary template serves types with
 * vector operators, and the specialisations cover the rest.
 */
#pragma once
// Internal to platform/tween: a tween of one value through a getter and a setter.
#include <cmath>
#include <functional>
#include <utility>

#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/tween/TweenCore.h"

// How each tweenable type interpolates, adds (relative tweens) and measures (speed-based tweens).
template <class T>
struct TweenValue {
    // t is not clamped, so an ease that overshoots goes past b: from 0 to 10, t = 1.1 gives 11.
    static T Lerp(const T& a, const T& b, double t) { return a + (b - a) * static_cast<float>(t); }
    static T Add(const T& a, const T& b) { return a + b; }
    static double Distance(const T& a, const T& b) { return glm::length(b - a); }
};

template <>
struct TweenValue<float> {
    static float Lerp(float a, float b, double t) { return a + (b - a) * static_cast<float>(t); }
    static float Add(float a, float b) { return a + b; }
    static double Distance(float a, float b) { return std::abs(b - a); }
};

// Whole numbers round to the nearest step.
template <>
struct TweenValue<int> {
    // b is widened to double before the subtraction, so a span larger than an int does not
    // overflow. From 0 to 5 at t = 0.5 the blend is 2.5, which lround takes to 3 (halves go away
    // from zero).
    static int Lerp(int a, int b, double t) { return static_cast<int>(std::lround(a + (double(b) - a) * t)); }
    static int Add(int a, int b) { return a + b; }
    static double Distance(int a, int b) { return std::abs(double(b) - a); }
};

template <>
struct TweenValue<Color> {
    static Color Lerp(const Color& a, const Color& b, double t) {
        return Color::LerpUnclamped(a, b, static_cast<float>(t));
    }
    static Color Add(const Color& a, const Color& b) { return a + b; }
    static double Distance(const Color& a, const Color& b) {
        Color d = b - a;
        return std::sqrt(d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a);
    }
};

// Rotations take the shortest way; a relative end turns further from the start.
template <>
struct TweenValue<quat> {
    static quat Lerp(const quat& a, const quat& b, double t) {
        // q and -q are the same rotation; flipping b when the dot product is negative keeps the
        // blend on the shorter arc.
        return glm::slerp(a, glm::dot(a, b) < 0 ? -b : b, static_cast<float>(t));
    }
    // The order matters: a * b applies b in the start's own axes, not in the parent's.
    static quat Add(const quat& a, const quat& b) { return a * b; }
    static double Distance(const quat& a, const quat& b) {
        // Rounding can lift the dot product of unit quaternions just above 1, where acos gives
        // NaN, hence the min. It is the cosine of half the angle, so 0.7071 means 45 doubled, 90
        // degrees.
        float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
        return 2.0 * std::acos(d) * Math::Rad2Deg;  // degrees
    }
};

template <class T>
class ValueTween : public TweenCore {
public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end)
        : m_getter(std::move(getter)), m_setter(std::move(setter)), m_end(end) {}

    const T& start() const { return m_start; }

protected:
    // Without a getter the start is T{}. The result is false without a setter, and Evaluate calls
    // m_setter unchecked, so it must not run after a false.
    bool Begin() override {
        m_start = m_getter ? m_getter() : T{};
        m_to = relative ? TweenValue<T>::Add(m_start, m_end) : m_end;
        return static_cast<bool>(m_setter);
    }
    void Evaluate(int, double eased, bool) override { m_setter(TweenValue<T>::Lerp(m_start, m_to, eased)); }
    double Distance() const override { return TweenValue<T>::Distance(m_start, m_to); }

private:
    std::function<T()> m_getter;
    std::function<void(T)> m_setter;
    // Kept as passed in; the absolute end goes to m_to, so a repeated Begin does not add the start
    // twice. Relative, start 3 and m_end 2 give m_to 5.
    T m_end;
    T m_start{};
    T m_to{};
};
