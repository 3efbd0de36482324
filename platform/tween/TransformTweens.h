#pragma once
// Tween shortcuts of a Transform. Each tween has the transform as its target, so
// Tweens::Kill(transform) or Tweens::Kill(its game object) stops it.
#include <vector>

#include "platform/core/Math.h"
#include "platform/tween/Path.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

class Transform;

// Fast: the shortest way to the end rotation. FastBeyond360: through the Euler angles, so an end
// of (0, 0, 720), or a relative one, turns twice.
enum class RotateMode { Fast, FastBeyond360 };

// ---- position (world) and local position ----
Tween MoveTo(Transform* transform, const vec3& end, float duration);
Tween MoveXTo(Transform* transform, float end, float duration);
Tween MoveYTo(Transform* transform, float end, float duration);
Tween MoveZTo(Transform* transform, float end, float duration);
Tween MoveLocalTo(Transform* transform, const vec3& end, float duration);
Tween MoveLocalXTo(Transform* transform, float end, float duration);
Tween MoveLocalYTo(Transform* transform, float end, float duration);
Tween MoveLocalZTo(Transform* transform, float end, float duration);

// ---- rotation: Euler degrees; SetRelative() makes `end` a turn from the start (Fast takes the
// shortest way there, so a relative turn beyond 180 degrees needs FastBeyond360) ----
Tween RotateTo(Transform* transform, const vec3& end, float duration, RotateMode mode = RotateMode::Fast);
Tween RotateLocalTo(Transform* transform, const vec3& end, float duration,
                    RotateMode mode = RotateMode::Fast);
Tween RotateQuaternionTo(Transform* transform, const quat& end, float duration);
Tween RotateLocalQuaternionTo(Transform* transform, const quat& end, float duration);

// ---- scale (the local scale: a world scale cannot be set) ----
Tween ScaleTo(Transform* transform, const vec3& end, float duration);
Tween ScaleTo(Transform* transform, float end, float duration);

// ---- punch: swings out along `punch` and back, ending where it started; `vibrato` swings,
// `elasticity` in [0, 1] how far each swing goes back past the start. Local values; rotation
// punches are Euler degrees. ----
Tween PunchPosition(Transform* transform, const vec3& punch, float duration, int vibrato = 10,
                    float elasticity = 1);
Tween PunchScale(Transform* transform, const vec3& punch, float duration, int vibrato = 10,
                 float elasticity = 1);
Tween PunchRotation(Transform* transform, const vec3& punch, float duration, int vibrato = 10,
                    float elasticity = 1);

// ---- shake: random swings of up to `strength` per axis, `vibrato` a second, ending where it
// started. `randomness` in degrees [0, 180] (0: plain back and forth); `snapping` rounds the
// position to whole units. Local values. ----
Tween ShakePosition(Transform* transform, float duration, const vec3& strength, int vibrato = 10,
                    float randomness = 90, bool snapping = false, bool fadeOut = true);
Tween ShakePosition(Transform* transform, float duration, float strength = 1, int vibrato = 10,
                    float randomness = 90, bool snapping = false, bool fadeOut = true);
Tween ShakeRotation(Transform* transform, float duration, const vec3& strength, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);
Tween ShakeScale(Transform* transform, float duration, const vec3& strength, int vibrato = 10,
                 float randomness = 90, bool fadeOut = true);

// ---- jump: `numJumps` hops of height `jumpPower` while moving straight to `end` in `duration`.
// A sequence of two parts: the straight move (linear) and the hops (out-quad up, back down);
// its own ease, Linear by default, shapes the whole. ----
Sequence JumpTo(Transform* transform, const vec3& end, float jumpPower, int numJumps, float duration);
Sequence JumpLocalTo(Transform* transform, const vec3& end, float jumpPower, int numJumps, float duration);

// ---- path: from where the transform is when the tween first plays through every waypoint, at
// constant speed; `resolution` chords per Catmull-Rom segment measure it. ----
Tween MoveAlongPath(Transform* transform, std::vector<vec3> waypoints, float duration,
                    PathType type = PathType::Linear, int resolution = 10);
Tween MoveLocalAlongPath(Transform* transform, std::vector<vec3> waypoints, float duration,
                         PathType type = PathType::Linear, int resolution = 10);
