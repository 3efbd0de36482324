#pragma once
// A tween made of other tweens and callbacks placed on one timeline. Its own delay, ease and loops
// apply to the whole timeline; its ease defaults to Linear so the children keep their own timing.
// Build it in the call that creates it: a sequence that has started playing takes no more items,
// and a tween can join a sequence only before it has played on its own.
#include <functional>

#include "platform/tween/Tween.h"

class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<TweenCore> core) : Tween(std::move(core)) {}

    // At the current end of the timeline.
    Sequence& Append(const Tween& tween);
    // At the start time of the tween added last (Append, Join or Insert).
    Sequence& Join(const Tween& tween);
    // At `time` seconds of the timeline (the timeline grows to hold it).
    Sequence& Insert(float time, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    // Moves everything already placed `seconds` later.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float time, std::function<void()> callback);

    // Length of one loop of the timeline so far.
    float Length() const;

    // The Tween settings, returning the sequence so building can go on after them.
    Sequence& SetDelay(float seconds) { return Self(Tween::SetDelay(seconds)); }
    Sequence& SetLoops(int count, LoopType type = LoopType::Restart) {
        return Self(Tween::SetLoops(count, type));
    }
    Sequence& SetEase(Ease ease, float overshoot = Easing::kDefaultOvershoot) {
        return Self(Tween::SetEase(ease, overshoot));
    }
    Sequence& SetEase(EaseFunction curve) { return Self(Tween::SetEase(std::move(curve))); }
    Sequence& SetUpdate(bool unscaledTime) { return Self(Tween::SetUpdate(unscaledTime)); }
    Sequence& SetTarget(Object* target) { return Self(Tween::SetTarget(target)); }
    Sequence& OnStart(std::function<void()> f) { return Self(Tween::OnStart(std::move(f))); }
    Sequence& OnUpdate(std::function<void()> f) { return Self(Tween::OnUpdate(std::move(f))); }
    Sequence& OnStepComplete(std::function<void()> f) { return Self(Tween::OnStepComplete(std::move(f))); }
    Sequence& OnComplete(std::function<void()> f) { return Self(Tween::OnComplete(std::move(f))); }
    Sequence& OnKill(std::function<void()> f) { return Self(Tween::OnKill(std::move(f))); }

private:
    Sequence& Self(Tween&) { return *this; }
    // Checks that `tween` may be placed; logs why not.
    bool CanPlace(const Tween& tween, const char* action) const;
    bool CanBuild(const char* action) const;
};
