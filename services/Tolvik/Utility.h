#pragma once
// Timing and text helpers on the tween engine: typewriter reveal, slow motion, counting labels and
// quadratic curves.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

class Label;

namespace Tolvik {

class Utility : public Component {
public:
    static inline Ref<Utility> instance;

    Tween timeScaleTween;

    void Awake() override;

    // Screen-space label: shows `_textString` character by character at `_speed` per second (tags
    // count as characters), rebuilding the parent's layout on every step. Completing the returned
    // tween shows the whole text at once.
    Tween RevealText(const std::string& _textString, Label* _text, float _speed,
                     std::function<void()> onComplete = {});
    // World-space label whose text is set: reveals its displayed characters in unscaled time.
    void RevealText(Label* _text, float _speed, std::function<void()> onComplete = {});

    void SlowMo(float _targetTimeScale, float _duration, Ease _ease = Ease::Linear,
                std::function<void()> OnComplete = {});
    void ResetTimeScale();

    void UpdateText(Label* _text, float _startCount, float _endCount, float _duration,
                    std::function<void()> OnStart = {}, std::function<void()> OnComplete = {},
                    std::function<void()> OnUpdate = {}, float _delay = 0);

    // Fills points[0 .. numberOfPoints] along the curve; nothing when numberOfPoints < 0.
    static void CreatePathBetweenPoints(int numberOfPoints, vec3* points, const vec3& p0, const vec3& p1,
                                        const vec3& p2);
    static vec3 CalculateQuadraticeCurve(float t, const vec3& p0, const vec3& p1, const vec3& p2);

    // Whole number with digit grouping ("N0") in the language in use: 1234.6 gives "1,235" in English.
    static std::string FormatN0(double value);

    // NOLINTNEXTLINE(bugprone-reserved-identifier): the routine keeps the name the game knows it by.
    Routine _ToggleObject(Ref<GameObject> go, bool state, float delay);
};

}  // namespace Tolvik
