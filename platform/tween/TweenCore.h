#pragma once
// Internal to platform/tween: the timeline node behind every Tween handle. Game code uses Tween,
// Sequence and Tweens; only the engine's own files include this.
//
// A node's own time `position` runs from 0 through its delay and then through `loops` loops of
// `duration` seconds. Move() puts the playhead somewhere; with events it also fires the callbacks
// due up to there. The callers sweep from event to event (NextEvent) so that one long step fires
// the same callbacks, in the same order, as many short ones.
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "platform/core/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"

class TweenCore {
public:
    static constexpr double kNever = std::numeric_limits<double>::infinity();
    // Events this close to the playhead count as reached (float durations, double clocks).
    static constexpr double kEpsilon = 1e-6;

    TweenCore();
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // ---- settings (read when the node first plays) ----
    double delay = 0;
    double duration = 0;  // one loop; the speed while speed-based and not yet started
    int loops = 1;        // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float overshoot = Easing::kDefaultOvershoot;
    EaseFunction customEase;
    bool unscaled = false;
    bool speedBased = false;
    bool relative = false;
    bool paused = false;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    void SetTarget(Object* target);
    Object* target() const { return m_target; }
    // True when the target is that object, or that object is the target's game object.
    bool TargetIs(const Object* object) const;
    bool TargetDestroyed() const { return m_targetControl && !m_targetControl->object; }

    // ---- state ----
    TweenCore* parent = nullptr;  // the sequence it plays in
    bool stepped = false;         // advanced by the engine at least once
    double position = 0;
    bool startFired = false;
    int loopsFired = 0;
    double updatedAt = -1;  // own time of the last on-update
    bool completeFired = false;

    bool killed() const { return m_killed; }
    bool finished() const { return m_finished; }
    bool IsActive() const;
    bool IsPlaying() const;
    const TweenCore& Root() const;

    // Delay plus every loop; infinite when endless.
    double Span() const;
    // The own time of the next event at or after the playhead (start, loop end, a sequence's
    // inner events); kNever when there is none.
    double NextEvent() const;
    void Move(double p, bool events);

    // Root only: runs the playhead forward to `p` event by event. `frameEnd`: `p` is where this
    // frame leaves the tween, so on-update runs when it gets there.
    void AdvanceTo(double p, bool frameEnd = true);
    // Set by whoever moves the node: this move is the last one of the frame. On-update runs on
    // such moves and on the move that completes the node, once per position.
    bool frameEnd = false;
    // Root only: plays to the end now (an endless tween ends its current loop).
    void Complete();
    // Stops for good; on-kill is the only callback that still runs. With `complete`, the tween
    // first jumps to its end as Complete() does.
    virtual void Kill(bool complete = false);
    // Marks a node of a leaving sequence as killed and runs its on-kill (once).
    void Leave();
    // The world is going away: no callback runs any more, in this node or below.
    virtual void Abandon();
    // A parent's new loop: this node's callbacks may fire again.
    virtual void ResetEvents();

    // Sequences: every direct child.
    virtual void VisitChildren(const std::function<void(TweenCore&)>& /*visit*/) {}

    // Name for messages: the target's path, or the kind of node.
    std::string Describe() const;
    virtual const char* Kind() const { return "tween"; }

protected:
    // First play, after the delay: capture start values. False when it cannot play.
    virtual bool Begin() { return true; }
    // Shows the value at the eased progress of a loop. Sequences fire their inner events when
    // `events` is set (forward loops only).
    virtual void Evaluate(int loop, double eased, bool events) = 0;
    // Sequences: the next inner event in own time, after the playhead.
    virtual double InnerEvent() const { return kNever; }
    // How far the value travels (speed-based duration).
    virtual double Distance() const { return 0; }
    // True: Evaluate gets the raw progress and eases parts of it itself (waypoint tweens).
    virtual bool EasesItself() const { return false; }
    void Finish();
    // Runs on-kill once; a sequence first lets its children leave.
    virtual void FireKill();
    double EaseValue(double t) const;
    // Loop index and fraction for own time p past the delay; the end of loop k reads as loop k at 1.
    void LoopAt(double p, int& loop, double& fraction) const;
    int LoopsCrossed(double p) const;

    bool m_killed = false;
    bool m_finished = false;
    bool m_killFired = false;

private:
    void RunCompletion();

    Object* m_target = nullptr;
    std::shared_ptr<ObjectControl> m_targetControl;
    Object* m_targetOwner = nullptr;  // the game object of a component target
    int m_busy = 0;
    bool m_pendingComplete = false;
    bool m_pendingKill = false;
};
