#pragma once
// The world's running tweens, one service per World, advanced in the frame's Tweens phase.
// Game code goes through Tweens; this is here for the engine and for tests and benchmarks.
#include <cstddef>
#include <memory>
#include <vector>

class Object;
class TweenCore;

class TweenManager {
public:
    // Hooks itself into the Tweens phase of World::Current().
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The manager of World::Current(), created on first use.
    static TweenManager& Current();

    // A new tween: it first moves in the next Step, never inside this call.
    void Add(std::shared_ptr<TweenCore> tween);
    // One step: every tween moves by Time::deltaTime, or Time::unscaledDeltaTime when unscaled.
    // Events of all tweens run in the order of their time within the step (ties in creation
    // order); tweens created meanwhile wait for the next step.
    void Step();

    // Tweens (and tweens inside sequences) whose target is `target`, or a component of it when it
    // is a game object. Returns how many were found.
    int Kill(const Object* target, bool complete = false);
    int Complete(const Object* target);
    // True while an active, unpaused tween has that target.
    bool IsTweening(const Object* target) const;
    int KillAll(bool complete = false);
    // Tweens not inside a sequence that are still active (waiting, playing or paused).
    size_t ActiveCount() const;

private:
    std::vector<std::shared_ptr<TweenCore>> m_running;
    std::vector<std::shared_ptr<TweenCore>> m_added;  // since the last step
    struct Due {
        double fraction;  // of this step
        size_t index;
        double at;  // own time of the event
    };
    std::vector<Due> m_due;  // scratch of Step, kept for its capacity
    std::vector<double> m_ends;
};
