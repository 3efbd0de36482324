/*
 * Builds tweens that read and write a Transform through small lambdas holding its raw pointer; the
 * target set on each tween is what ends it before a write to a destroyed transform. The public
 * functions pick world or local space by passing Position or LocalPosition to a template, or a
 * flag to Rotate. Plain moves, turns and scales go through Tweens::To, while punches, shakes and
 * paths make their own core, give it duration and target, and add it to the current TweenManager.
 * Start values are read when a tween first plays, not when it is made.
 */
#include "platform/tween/TransformTweens.h"

#include <cmath>
#include <memory>

#include "platform/core/Transform.h"
#include "platform/tween/Motion.h"
#include "platform/tween/PathTween.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/WaypointTween.h"

namespace {
// ---- reading and writing one placement of a transform ----
struct Position {
    static vec3 Get(const Transform* t) { return t->position(); }
    static void Set(Transform* t, const vec3& v) { t->SetPosition(v); }
};
struct LocalPosition {
    static vec3 Get(const Transform* t) { return t->localPosition(); }
    static void Set(Transform* t, const vec3& v) { t->SetLocalPosition(v); }
};

// Where supplies static Get and Set, so one body serves both world and local placement.
template <class Where>
Tween Move(Transform* t, const vec3& end, float duration) {
    return Tweens::To<vec3>(
        t, [t] { return Where::Get(t); }, [t](vec3 v) { Where::Set(t, v); }, end, duration);
}

// One axis; the other two keep whatever they are at each step.
template <class Where>
Tween MoveAxis(Transform* t, int axis, float end, float duration) {
    return Tweens::To<float>(
        t, [t, axis] { return Where::Get(t)[axis]; },
        [t, axis](float v) {
            // Reading the placement afresh lets an x tween and a y tween run together on one
            // transform; a copy kept from the start would undo the other's steps.
            vec3 p = Where::Get(t);
            p[axis] = v;
            Where::Set(t, p);
        },
        end, duration);
}

Tween Rotate(Transform* t, const vec3& end, float duration, RotateMode mode, bool local) {
    // Angles are interpolated here as plain numbers: from z = 0 to 720, an eased progress of 0.25
    // writes 180 and 0.5 writes 360, so both turns are seen.
    if (mode == RotateMode::FastBeyond360) {
        // Through the Euler angles from the ones read at the start.
        return Tweens::To<vec3>(
            t, [t, local] { return local ? t->localEulerAngles() : t->eulerAngles(); },
            [t, local](vec3 e) { local ? t->SetLocalEulerAngles(e) : t->SetEulerAngles(e); }, end, duration);
    }
    // As a quaternion, an end of 360 degrees is the same rotation as 0, so whole turns are lost on
    // this route.
    return Tweens::To<quat>(
        t, [t, local] { return local ? t->localRotation() : t->rotation(); },
        [t, local](quat q) { local ? t->SetLocalRotation(q) : t->SetRotation(q); }, Math::Euler(end),
        duration);
}

// A waypoint tween on a local placement: `show(start, offset)` writes start + offset.
template <class Value>
Tween Waypoints(Transform* t, float duration, std::vector<vec3> offsets, std::function<Value()> read,
                std::function<void(const Value&, const vec3&)> show) {
    // Shared by both lambdas below: the first fills it when the tween begins, the second reads it
    // at each step. Captured by value, each would have its own copy and the offsets would never
    // see the real start.
    auto start = std::make_shared<Value>();
    auto core = std::make_shared<WaypointTween>([start, read] { *start = read(); },
                                                [start, show](const vec3& offset) { show(*start, offset); },
                                                std::move(offsets));
    core->duration = duration;
    core->SetTarget(t);
    TweenManager::Current().Add(core);
    return Tween(std::move(core));
}

Tween PositionWaypoints(Transform* t, float duration, std::vector<vec3> offsets, bool snapping) {
    return Waypoints<vec3>(
        t, duration, std::move(offsets), [t] { return t->localPosition(); },
        [t, snapping](const vec3& start, const vec3& offset) {
            vec3 p = start + offset;
            // The sum is rounded, not the offset: start 0.4 plus offset 0.3 is written as 1.
            t->SetLocalPosition(snapping ? glm::round(p) : p);
        });
}

Tween ScaleWaypoints(Transform* t, float duration, std::vector<vec3> offsets) {
    return Waypoints<vec3>(
        t, duration, std::move(offsets), [t] { return t->localScale(); },
        [t](const vec3& start, const vec3& offset) { t->SetLocalScale(start + offset); });
}

Tween RotationWaypoints(Transform* t, float duration, std::vector<vec3> offsets) {
    // Rotations combine by multiplying. With the offset on the right, the swing turns about the
    // transform's own axes as they stand at the start, and a zero offset gives the start itself.
    return Waypoints<quat>(
        t, duration, std::move(offsets), [t] { return t->localRotation(); },
        [t](const quat& start, const vec3& offset) { t->SetLocalRotation(start * Math::Euler(offset)); });
}

template <class Where>
Sequence Jump(Transform* t, const vec3& end, float jumpPower, int numJumps, float duration) {
    // Both tweens of a jump write their part here and call Show, which rebuilds the whole
    // position; writing straight to the transform, each would wipe out the other's part. Moving
    // from y = 0 to 4 with along 0.5 and height 3 shows y = 2 + 3 = 5. The lambdas share
    // ownership, so the state lives as long as either tween needs it.
    struct State {
        Transform* transform;
        vec3 from{0}, to{0};
        float along = 0, height = 0;
        void Show() {
            vec3 p = from + (to - from) * along;
            p.y += height;
            Where::Set(transform, p);
        }
    };
    auto s = std::make_shared<State>();
    s->transform = t;
    s->to = end;
    // Zero or a negative count becomes one hop, which also keeps the division for the hop time
    // away from zero.
    const int hops = std::max(1, numJumps);
    // The straight move reads the start; it is placed first, so it begins first.
    Tween straight = Tweens::To<float>(
                         t,
                         [s] {
                             // The getter doubles as the moment of capture: it stores where the
                             // jump starts, then returns 0 as the start of `along`. Were Show to
                             // run before this, it would place the transform relative to the
                             // origin.
                             s->from = Where::Get(s->transform);
                             return 0.0f;
                         },
                         [s](float v) {
                             s->along = v;
                             s->Show();
                         },
                         1.0f, duration)
                         .SetEase(Ease::Linear);
    // A hop is two yo-yo loops, up and back down: 3 hops in 1.2 seconds make 6 loops of 0.2, which
    // fill the same time as the straight move. The even count ends on a backward loop, so the
    // height returns to 0 on arrival.
    Tween up = Tweens::To<float>(
                   t, [] { return 0.0f; },
                   [s](float v) {
                       s->height = v;
                       s->Show();
                   },
                   jumpPower, duration / static_cast<float>(2 * hops))
                   .SetEase(Ease::OutQuad)
                   .SetLoops(2 * hops, LoopType::Yoyo);
    Sequence jump = Tweens::NewSequence(t);
    // Join starts the hops together with the straight move; a second Append would hop only after
    // arriving.
    jump.Append(straight).Join(up);
    return jump;
}

template <class Where>
Tween FollowPath(Transform* t, std::vector<vec3> waypoints, float duration, PathType type, int resolution) {
    // The duration covers the whole path, not each waypoint. The resolution matters for
    // Catmull-Rom alone, as a linear segment takes a single sample.
    auto core = std::make_shared<PathTween>([t] { return Where::Get(t); }, [t](vec3 p) { Where::Set(t, p); },
                                            std::move(waypoints), type, resolution);
    core->duration = duration;
    core->SetTarget(t);
    TweenManager::Current().Add(core);
    return Tween(std::move(core));
}
}  // namespace

Tween MoveTo(Transform* t, const vec3& end, float duration) {
    return Move<Position>(t, end, duration);
}
// The axis number indexes the vector: 0 is x, 1 is y, 2 is z.
Tween MoveXTo(Transform* t, float end, float duration) {
    return MoveAxis<Position>(t, 0, end, duration);
}
Tween MoveYTo(Transform* t, float end, float duration) {
    return MoveAxis<Position>(t, 1, end, duration);
}
Tween MoveZTo(Transform* t, float end, float duration) {
    return MoveAxis<Position>(t, 2, end, duration);
}
Tween MoveLocalTo(Transform* t, const vec3& end, float duration) {
    return Move<LocalPosition>(t, end, duration);
}
Tween MoveLocalXTo(Transform* t, float end, float duration) {
    return MoveAxis<LocalPosition>(t, 0, end, duration);
}
Tween MoveLocalYTo(Transform* t, float end, float duration) {
    return MoveAxis<LocalPosition>(t, 1, end, duration);
}
Tween MoveLocalZTo(Transform* t, float end, float duration) {
    return MoveAxis<LocalPosition>(t, 2, end, duration);
}

Tween RotateTo(Transform* t, const vec3& end, float duration, RotateMode mode) {
    return Rotate(t, end, duration, mode, false);
}
Tween RotateLocalTo(Transform* t, const vec3& end, float duration, RotateMode mode) {
    return Rotate(t, end, duration, mode, true);
}
// There is no RotateMode to choose, since a quaternion cannot hold more than one turn.
Tween RotateQuaternionTo(Transform* t, const quat& end, float duration) {
    return Tweens::To<quat>(
        t, [t] { return t->rotation(); }, [t](quat q) { t->SetRotation(q); }, end, duration);
}
Tween RotateLocalQuaternionTo(Transform* t, const quat& end, float duration) {
    return Tweens::To<quat>(
        t, [t] { return t->localRotation(); }, [t](quat q) { t->SetLocalRotation(q); }, end, duration);
}

Tween ScaleTo(Transform* t, const vec3& end, float duration) {
    return Tweens::To<vec3>(
        t, [t] { return t->localScale(); }, [t](vec3 s) { t->SetLocalScale(s); }, end, duration);
}
Tween ScaleTo(Transform* t, float end, float duration) {
    return ScaleTo(t, vec3(end), duration);
}

namespace {
// With reduced motion a shake runs its time (its callbacks fire as ever) but moves nothing.
vec3 Still(const vec3& strength) {
    // Read when the shake is made, as its offsets are computed then; changing the setting later
    // leaves a shake already made as it is.
    return Motion::Reduced() ? vec3(0) : strength;
}
}  // namespace

// Punches do not pass through Still, so they keep their full size with reduced motion.
Tween PunchPosition(Transform* t, const vec3& punch, float duration, int vibrato, float elasticity) {
    return PositionWaypoints(t, duration, WaypointTween::PunchOffsets(punch, vibrato, elasticity), false);
}
Tween PunchScale(Transform* t, const vec3& punch, float duration, int vibrato, float elasticity) {
    return ScaleWaypoints(t, duration, WaypointTween::PunchOffsets(punch, vibrato, elasticity));
}
Tween PunchRotation(Transform* t, const vec3& punch, float duration, int vibrato, float elasticity) {
    return RotationWaypoints(t, duration, WaypointTween::PunchOffsets(punch, vibrato, elasticity));
}

Tween ShakePosition(Transform* t, float duration, const vec3& strength, int vibrato, float randomness,
                    bool snapping, bool fadeOut) {
    // The duration goes in twice because a shake's vibrato is a rate per second, while a punch's
    // is a plain count of swings.
    return PositionWaypoints(
        t, duration, WaypointTween::ShakeOffsets(Still(strength), duration, vibrato, randomness, fadeOut),
        snapping);
}
Tween ShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness,
                    bool snapping, bool fadeOut) {
    // One number shakes all three axes alike, z included; pass a vector with z = 0 to stay in the
    // plane.
    return ShakePosition(t, duration, vec3(strength), vibrato, randomness, snapping, fadeOut);
}
Tween ShakeRotation(Transform* t, float duration, const vec3& strength, int vibrato, float randomness,
                    bool fadeOut) {
    return RotationWaypoints(
        t, duration, WaypointTween::ShakeOffsets(Still(strength), duration, vibrato, randomness, fadeOut));
}
Tween ShakeScale(Transform* t, float duration, const vec3& strength, int vibrato, float randomness,
                 bool fadeOut) {
    return ScaleWaypoints(
        t, duration, WaypointTween::ShakeOffsets(Still(strength), duration, vibrato, randomness, fadeOut));
}

Sequence JumpTo(Transform* t, const vec3& end, float jumpPower, int numJumps, float duration) {
    return Jump<Position>(t, end, jumpPower, numJumps, duration);
}
// Hops rise along the y axis of the parent's space, so they lean with a turned parent, whereas
// those of JumpTo follow world y.
Sequence JumpLocalTo(Transform* t, const vec3& end, float jumpPower, int numJumps, float duration) {
    return Jump<LocalPosition>(t, end, jumpPower, numJumps, duration);
}

Tween MoveAlongPath(Transform* t, std::vector<vec3> waypoints, float duration, PathType type,
                    int resolution) {
    return FollowPath<Position>(t, std::move(waypoints), duration, type, resolution);
}
// Waypoints are in the parent's space, as is the start point, so the path moves along with the
// parent.
Tween MoveLocalAlongPath(Transform* t, std::vector<vec3> waypoints, float duration, PathType type,
                         int resolution) {
    return FollowPath<LocalPosition>(t, std::move(waypoints), duration, type, resolution);
}
