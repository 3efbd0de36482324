/*
 * Drives labels and the global time scale from tweens, and evaluates quadratic curves. Both
 * RevealText overloads hide the label's characters and hand it to Reveal, which raises
 * maxVisibleCharacters from zero to a total that each overload measures its own way. SlowMo and
 * ResetTimeScale share timeScaleTween, so either one ends a change of speed still in progress. The
 * tween callbacks hold their label as a Ref and test it, because the label may be gone before the
 * tween ends.
 */
#include "services/Tolvik/Utility.h"

#include <cmath>

#include "platform/content/TextTable.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

MAKEOVER_COMPONENT(Tolvik::Utility, Component) {}

namespace Tolvik {

namespace {
// The length in 16-bit units, as the reveal counts characters.
int Utf16Length(const std::string& text) {
    int units = 0;
    for (size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length of the sequence. Four-byte characters lie above U+FFFF
        // and need a surrogate pair, so an ASCII letter followed by one such emoji counts 1 + 2 =
        // 3.
        size_t bytes = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4;
        units += bytes == 4 ? 2 : 1;
        i += bytes;
    }
    return units;
}

// Shared by both reveals: counts a whole number up at `speed` per second.
Tween Reveal(Utility* owner, Label* label, int total, float speed, bool unscaled, RectTransform* rebuild,
             std::function<void()> onComplete) {
    // On the heap because the tween's callbacks go on using the counter after this function has
    // returned.
    auto counter = std::make_shared<int>(0);
    Ref<Label> text(label);
    Ref<RectTransform> parent(rebuild);
    Tween t = Tweens::To<int>(
        owner, [counter] { return *counter; }, [counter](int v) { *counter = v; }, total, speed);
    // Speed-based, so the last argument above is a rate and not a duration: 60 characters at a
    // speed of 30 take two seconds.
    t.SetSpeedBased().SetEase(Ease::Linear).SetUpdate(unscaled);
    t.OnUpdate([text, counter, parent] {
        if (!text) return;
        text->maxVisibleCharacters = *counter;
        if (parent) LayoutRebuilder::ForceRebuildLayoutImmediate(parent.Get());
    });
    t.OnComplete([text, total, onComplete = std::move(onComplete)] {
        if (text) text->maxVisibleCharacters = total;
        if (onComplete) onComplete();
    });
    return t;
}
}  // namespace

void Utility::Awake() {
    // The first instance stays; a later one destroys its whole game object, not just this
    // component.
    if (instance && instance.Get() != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
}

Tween Utility::RevealText(const std::string& _textString, Label* _text, float _speed,
                          std::function<void()> onComplete) {
    const int total = Utf16Length(_textString);
    RectTransform* parent =
        _text->transform()->parent() ? dynamic_cast<RectTransform*>(_text->transform()->parent()) : nullptr;
    _text->SetText(_textString);
    // Hidden before the tween's first step, or the full text would flash up for a moment.
    _text->maxVisibleCharacters = 0;
    return Reveal(this, _text, total, _speed, false, parent, std::move(onComplete));
}

void Utility::RevealText(Label* _text, float _speed, std::function<void()> onComplete) {
    const int total = _text->characterCount();
    _text->maxVisibleCharacters = 0;
    Reveal(this, _text, total, _speed, true, nullptr, std::move(onComplete));
}

void Utility::SlowMo(float _targetTimeScale, float _duration, Ease _ease, std::function<void()> OnComplete) {
    // Two live tweens would both write Time::timeScale, so the old one has to go first.
    if (timeScaleTween.IsActive()) timeScaleTween.Kill();
    timeScaleTween = Tweens::To<float>(
        this, [] { return Time::timeScale; },
        [](float v) {
            Time::timeScale = v;
            // The physics step follows the scale, which keeps the number of steps per real second
            // the same: at 0.5 the step is 0.01, still 50 a second.
            Time::fixedDeltaTime = v * 0.02f;
        },
        _targetTimeScale, _duration);
    // Runs in unscaled time; otherwise the tween would be slowed by the very value it changes.
    timeScaleTween.SetEase(_ease).SetUpdate(true);
    if (OnComplete) timeScaleTween.OnComplete(std::move(OnComplete));
}

void Utility::ResetTimeScale() {
    // A tween left running would overwrite the normal speed set below.
    if (timeScaleTween.IsActive()) timeScaleTween.Kill();
    Time::timeScale = 1;
    Time::fixedDeltaTime = 1 * 0.02f;
}

void Utility::UpdateText(Label* _text, float _startCount, float _endCount, float _duration,
                         std::function<void()> OnStart, std::function<void()> OnComplete,
                         std::function<void()> OnUpdate, float _delay) {
    Ref<Label> text(_text);
    _text->SetText(FormatN0(_startCount));
    Sequence wait = Tweens::NewSequence(this);
    wait.AppendInterval(_delay);
    if (OnStart) wait.AppendCallback(std::move(OnStart));

    auto value = std::make_shared<float>(_startCount);
    Tween count = Tweens::To<float>(
        this, [value] { return *value; }, [value](float v) { *value = v; }, _endCount, _duration);
    count.OnUpdate([text, value, OnUpdate = std::move(OnUpdate)] {
        if (text) text->SetText(FormatN0(*value));
        if (OnUpdate) OnUpdate();
    });
    // Writes the end value itself, so the final text does not depend on the last step of the
    // tween.
    count.OnComplete([text, _endCount, OnComplete = std::move(OnComplete)] {
        if (text) text->SetText(FormatN0(_endCount));
        if (OnComplete) OnComplete();
    });
}

// numberOfPoints counts the segments, so `points` needs room for one entry more: 4 writes five
// points, at t = 0, 0.25, 0.5, 0.75 and 1.
void Utility::CreatePathBetweenPoints(int numberOfPoints, vec3* points, const vec3& p0, const vec3& p1,
                                      const vec3& p2) {
    for (int i = 0; i <= numberOfPoints; ++i) {
        points[i] =
            CalculateQuadraticeCurve(static_cast<float>(i) / static_cast<float>(numberOfPoints), p0, p1, p2);
    }
}

// The three weights add up to 1. At t = 0.5 they are 0.25, 0.5 and 0.25; the curve starts at p0,
// ends at p2 and is only pulled towards p1.
vec3 Utility::CalculateQuadraticeCurve(float t, const vec3& p0, const vec3& p1, const vec3& p2) {
    const float u = 1 - t;
    return u * u * p0 + 2 * u * t * p1 + t * t * p2;
}

std::string Utility::FormatN0(double value) {
    // Halves round away from zero, as the numeric format does.
    const double rounded = std::round(value);
    return Texts::Number(static_cast<long long>(rounded));
}

// NOLINTNEXTLINE(bugprone-reserved-identifier): see the declaration.
Routine Utility::_ToggleObject(Ref<GameObject> go, bool state, float delay) {
    co_await WaitForSeconds{delay};
    // Tested after the wait, as the object may have been destroyed during it.
    if (go) go->SetActive(state);
}

}  // namespace Tolvik
