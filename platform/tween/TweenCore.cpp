/*
 * Plays one node of the tween timeline. AdvanceTo and RunCompletion ask NextEvent where to stop
 * and call Move for each stop; Move starts the node once its delay is over, shows the eased value
 * through Evaluate, then fires update, step-complete and complete in that order. Callbacks may
 * kill the node, so m_killed is checked again after them. A completion requested during a sweep
 * waits in a pending flag until the sweep has ended, whereas a plain kill takes effect at once.
 */
#include "platform/tween/TweenCore.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace {
// A sweep stops after this many events in one call; only a broken timeline gets there.
constexpr int kMaxSweep = 100000;

void Fire(const std::function<void()>& callback) {
    if (!callback) return;
    // A copy, so that the callback may replace itself on the handle.
    auto run = callback;
    run();
}
}  // namespace

TweenCore::TweenCore() = default;

void TweenCore::SetTarget(Object* target) {
    m_target = target;
    // The shared control block tells TargetDestroyed() whether the object still exists without
    // touching the object itself. The owner is looked up now so that TargetIs only has to compare
    // pointers.
    m_targetControl = target ? target->Control() : nullptr;
    m_targetOwner = nullptr;
    if (auto* c = dynamic_cast<Component*>(target)) m_targetOwner = c->gameObject();
}

bool TweenCore::TargetIs(const Object* object) const {
    return object && (m_target == object || m_targetOwner == object);
}

bool TweenCore::IsActive() const {
    for (const TweenCore* n = this; n; n = n->parent) {
        if (n->m_killed) return false;
    }
    // Only the root's finished flag counts, because Move finishes only nodes without a parent. A
    // child that has played all its loops stays active, as its sequence may play it again.
    return !Root().m_finished;
}

bool TweenCore::IsPlaying() const {
    return IsActive() && !Root().paused;
}

const TweenCore& TweenCore::Root() const {
    const TweenCore* n = this;
    while (n->parent) n = n->parent;
    return *n;
}

double TweenCore::Span() const {
    if (loops < 0) return kNever;
    // The delay counts once, not per loop: delay 1, duration 2 and 3 loops span 7 seconds.
    return delay + std::max(duration, 0.0) * loops;
}

double TweenCore::EaseValue(double t) const {
    if (customEase) return customEase(static_cast<float>(t));
    return Easing::Evaluate(ease, static_cast<float>(t), overshoot);
}

void TweenCore::LoopAt(double p, int& loop, double& fraction) const {
    const int last = loops < 0 ? INT_MAX : std::max(loops - 1, 0);
    // Without a length there is nothing to divide by, so the node reads as the end of its last
    // loop, or of loop 0 when endless.
    if (duration <= 0) {
        loop = loops < 0 ? 0 : last;
        fraction = 1;
        return;
    }
    const double epsilon = kEpsilon / duration;
    const double q = (p - delay) / duration;
    // Rounding up and subtracting 1 keeps a loop's end in that loop. With delay 1 and duration 2,
    // p = 5 gives q = 2, so loop 1 at fraction 1; p = 5.5 gives q = 2.25, so loop 2 at 0.25. The
    // epsilon is divided by the duration because q counts loops, not seconds.
    double k = std::max(0.0, std::ceil(q - epsilon) - 1);
    if (k > last) k = last;
    loop = static_cast<int>(k);
    fraction = std::clamp(q - k, 0.0, 1.0);
    if (fraction > 1 - epsilon) fraction = 1;
}

int TweenCore::LoopsCrossed(double p) const {
    if (!startFired || p + kEpsilon < delay) return 0;
    if (duration <= 0) return loops < 0 ? 1 : loops;
    // Counts loop ends reached, with one just ahead of the playhead included: delay 1, duration 2
    // and p = 5 give 2. The cap at `loops` keeps a playhead beyond the end from firing extra
    // step-completes.
    double crossed = std::floor((p - delay) / duration + kEpsilon / duration);
    if (loops >= 0) crossed = std::min(crossed, static_cast<double>(loops));
    return static_cast<int>(std::min(crossed, static_cast<double>(INT_MAX)));
}

double TweenCore::NextEvent() const {
    if (!startFired) return delay;
    double next = kNever;
    // Derived from the loops already fired, not from the playhead, so the result can lie behind
    // `position`; callers clamp it. With delay 1, duration 2 and one loop fired, the next end is
    // at 5.
    if (loops < 0 || loopsFired < loops) next = delay + duration * (loopsFired + 1);
    return std::min(next, InnerEvent());
}

void TweenCore::Move(double p, bool events) {
    if (m_killed || m_finished) return;
    position = p;
    // Never write to a destroyed target: the tween ends quietly.
    if (TargetDestroyed()) {
        Kill();
        return;
    }
    if (!startFired) {
        // A move without events never starts a node; before the start it only records the
        // position.
        if (!events || p + kEpsilon < delay) return;
        if (!Begin()) {
            Kill();
            return;
        }
        if (speedBased) {
            const double speed = duration;
            if (speed <= 0)
                Log::ErrorF("Failed to start tween '{}': its speed must be above 0; it ends at once.",
                            Describe());
            // Distance() can only be measured once Begin() has captured the start values. A
            // distance of 10 at speed 5 becomes a duration of 2 seconds; from here on `duration`
            // is a time, and startFired keeps it from being converted twice.
            duration = speed > 0 ? Distance() / speed : 0.0;
        }
        if (duration <= 0 && loops < 0) loops = 1;  // endless loops of nothing would never end
        startFired = true;
        Fire(onStart);
        if (m_killed) return;
    }
    const double q = std::max(p, delay);
    int loop;
    double fraction;
    LoopAt(q, loop, fraction);
    const bool forward = loopType == LoopType::Restart || loop % 2 == 0;
    // Mirrored before easing, so a backward loop retraces the forward curve: a quarter into it,
    // the value is the one at progress 0.75.
    const double progress = forward ? fraction : 1 - fraction;
    Evaluate(loop, EasesItself() ? progress : EaseValue(progress), events && forward);
    if (m_killed || !events) return;
    const int crossed = LoopsCrossed(q);
    // Worked out before on-update fires, so that the completing move reports its final value even
    // when it falls in the middle of a frame.
    const bool completes = !completeFired && loops >= 0 && crossed >= loops;
    if (onUpdate && (frameEnd || completes) && q != updatedAt) {
        updatedAt = q;
        Fire(onUpdate);
        if (m_killed) return;
    }
    // One move can reach several loop ends: a tween of zero duration with 3 loops fires this three
    // times in a row.
    while (loopsFired < crossed) {
        ++loopsFired;
        Fire(onStepComplete);
        if (m_killed) return;
    }
    if (!completeFired && loops >= 0 && loopsFired >= loops) {
        completeFired = true;
        Fire(onComplete);
        if (m_killed) return;
        // A child is not finished here, since its sequence may reset its events and play it again.
        if (!parent) Finish();
    }
}

void TweenCore::AdvanceTo(double p, bool atFrameEnd) {
    stepped = true;
    p = std::max(p, position);
    ++m_busy;
    for (int guard = 0; guard < kMaxSweep; ++guard) {
        if (m_killed || m_finished || paused || m_pendingComplete) break;
        // An event behind the playhead is handled where the playhead stands, and one beyond `p`
        // waits. From 0 to 5 with loops of 2 seconds, the stops are 2, 4 and 5.
        const double step = std::min(std::max(NextEvent(), position), p);
        frameEnd = atFrameEnd && step >= p;
        Move(step, true);
        if (step >= p) break;
    }
    frameEnd = false;
    --m_busy;
    // Completion goes before the kill, because Kill(true) during a sweep sets both flags and must
    // reach the end first.
    if (m_pendingComplete) {
        m_pendingComplete = false;
        RunCompletion();
    }
    if (m_pendingKill) {
        m_pendingKill = false;
        Kill();
    }
}

void TweenCore::RunCompletion() {
    if (m_killed || m_finished) return;
    stepped = true;
    ++m_busy;
    if (loops < 0) {
        // Endless: this loop is the last one.
        int loop = 0;
        double fraction = 0;
        if (startFired) LoopAt(position, loop, fraction);
        // The loop being played becomes the last: stopped within loop index 2, the tween gets 3
        // loops. A tween that has not started gets 1, and loopsFired keeps the total from dropping
        // below what has already been reported.
        loops = std::max({1, loop + 1, loopsFired});
    }
    for (int guard = 0; guard < kMaxSweep && !m_killed && !m_finished; ++guard) {
        const double next = NextEvent();
        if (next == kNever) break;
        Move(std::max(next, position), true);
    }
    // Already past its last loop (an endless tween stopped right at a loop end).
    if (!m_killed && !m_finished) Move(position, true);
    --m_busy;
}

void TweenCore::Complete() {
    if (!IsActive()) return;
    if (parent) {
        Log::ErrorF(
            "Failed to complete tween '{}': it plays inside a sequence; complete the sequence instead.",
            Describe());
        return;
    }
    if (m_busy) {
        m_pendingComplete = true;
        return;
    }
    RunCompletion();
}

void TweenCore::Kill(bool complete) {
    if (m_killed || m_finished) return;
    // For a node inside a sequence `complete` is ignored and the kill is a plain one.
    if (complete && !parent) {
        if (m_busy) {
            m_pendingComplete = true;
            m_pendingKill = true;
            return;
        }
        RunCompletion();
        // A normal completion has already finished the node and run on-kill through Finish().
        if (m_killed || m_finished) return;
    }
    // Set before on-kill runs, so a Kill() from within that callback returns at once.
    m_killed = true;
    FireKill();
}

void TweenCore::Finish() {
    m_finished = true;
    FireKill();
}

void TweenCore::FireKill() {
    if (m_killFired) return;
    m_killFired = true;
    Fire(onKill);
}

void TweenCore::Leave() {
    m_killed = true;
    FireKill();
}

void TweenCore::Abandon() {
    m_killed = true;
    // Marking on-kill as already fired keeps a later Leave() or Finish() silent; clearing the
    // functions also releases whatever they captured.
    m_killFired = true;
    onStart = onUpdate = onStepComplete = onComplete = onKill = nullptr;
    customEase = nullptr;
}

void TweenCore::ResetEvents() {
    loopsFired = 0;
    // -1 lies below every own time, so the first update of the new loop is not taken for a repeat.
    // startFired stays set: on-start and the capture in Begin() happen once, not per parent loop.
    updatedAt = -1;
    completeFired = false;
}

std::string TweenCore::Describe() const {
    if (!m_target) return Kind();
    // Must come before the casts below, which would read the destroyed object.
    if (TargetDestroyed()) return std::string(Kind()) + " of a destroyed object";
    if (auto* go = dynamic_cast<GameObject*>(m_target)) return go->Path();
    if (auto* c = dynamic_cast<Component*>(m_target)) return c->gameObject()->Path();
    return "tween";
}
