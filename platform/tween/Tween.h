#pragma once
// A handle to one running tween or sequence (see Tweens.h for the whole engine). Cheap to copy;
// every copy sees the same tween. An empty handle, or one whose tween has ended or been killed,
// reads as inactive and ignores every call.
#include <functional>
#include <memory>

#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"

class Object;
class TweenCore;

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : m_core(std::move(core)) {}

    // Settings: give them before the tween first plays (the engine reads them then).
    Tween& SetDelay(float seconds);
    // count: total plays, -1 for endless. Yoyo plays every second loop backward.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    Tween& SetEase(Ease ease, float overshoot = Easing::kDefaultOvershoot);
    Tween& SetEase(EaseFunction curve);
    // True: advances by real time, untouched by Time::timeScale.
    Tween& SetUpdate(bool unscaledTime);
    // True: the duration given at creation is a speed in units (degrees for rotations) per second.
    Tween& SetSpeedBased(bool speedBased = true);
    // The object the tween belongs to: Tweens::Kill(object) finds it, and it ends quietly (on-kill
    // still runs) before it would write to the object once that is destroyed.
    Tween& SetTarget(Object* target);
    // True: the end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);

    // Callbacks. Start: when it first plays, after its delay. Update: every step it plays.
    // StepComplete: at the end of every loop. Complete: at the end of the last loop. Kill: once,
    // when it leaves the engine for any reason (completed, killed, target destroyed).
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnStepComplete(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    // With `complete`, jumps to the end first (firing what lies on the way), as Complete() does.
    void Kill(bool complete = false);
    // Plays to the end at once, firing every callback on the way; an endless tween ends the
    // loop it is in. Only for tweens that are not inside a sequence.
    void Complete();
    // Holds the playhead where it is (a tween inside a sequence follows its sequence instead).
    void Pause();
    void Play();

    // Not ended and not killed (a paused or still waiting tween is active).
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;
    // Seconds of one loop (known for speed-based tweens once they play).
    float Duration() const;
    // Own seconds since it began, delay included.
    float Elapsed() const;
    Object* target() const;

    bool operator==(const Tween& other) const { return m_core == other.m_core; }

protected:
    friend class Sequence;
    std::shared_ptr<TweenCore> m_core;
};
