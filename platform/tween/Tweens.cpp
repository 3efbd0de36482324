/*
 * Creates value tweens and sequences, registers each with the current world's manager and returns
 * a handle that shares the node with it. The remaining functions pass their arguments on to that
 * manager, so they act only on tweens of the current world.
 */
#include "platform/tween/Tweens.h"

#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/tween/SequenceCore.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/ValueTween.h"

namespace Tweens {
namespace detail {
template <class T>
Tween MakeValueTween(Object* target, std::function<T()> getter, std::function<void(T)> setter, T end,
                     float duration) {
    auto core = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end);
    // Stored as given; with SetSpeedBased() the node later reads it as a speed.
    core->duration = duration;
    core->SetTarget(target);
    // Add only queues the node, so settings chained onto the returned handle still arrive before
    // it first plays.
    TweenManager::Current().Add(core);
    return Tween(std::move(core));
}

// The template's body is visible only in this file, so a further value type needs its own
// instantiation in this list to link.
template Tween MakeValueTween<float>(Object*, std::function<float()>, std::function<void(float)>, float,
                                     float);
template Tween MakeValueTween<int>(Object*, std::function<int()>, std::function<void(int)>, int, float);
template Tween MakeValueTween<vec2>(Object*, std::function<vec2()>, std::function<void(vec2)>, vec2, float);
template Tween MakeValueTween<vec3>(Object*, std::function<vec3()>, std::function<void(vec3)>, vec3, float);
template Tween MakeValueTween<vec4>(Object*, std::function<vec4()>, std::function<void(vec4)>, vec4, float);
template Tween MakeValueTween<Color>(Object*, std::function<Color()>, std::function<void(Color)>, Color,
                                     float);
template Tween MakeValueTween<quat>(Object*, std::function<quat()>, std::function<void(quat)>, quat, float);
}  // namespace detail

Sequence NewSequence(Object* target) {
    auto core = std::make_shared<SequenceCore>();
    // With a null target, the sequence itself is matched by no Kill(target), though tweens inside
    // it still are by their own targets.
    core->SetTarget(target);
    TweenManager::Current().Add(core);
    return Sequence(std::move(core));
}

int Kill(const Object* target, bool complete) {
    return TweenManager::Current().Kill(target, complete);
}

int Complete(const Object* target) {
    return TweenManager::Current().Complete(target);
}

bool IsTweening(const Object* target) {
    return TweenManager::Current().IsTweening(target);
}

int KillAll(bool complete) {
    return TweenManager::Current().KillAll(complete);
}
}  // namespace Tweens
