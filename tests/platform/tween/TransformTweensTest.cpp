// Transform shortcuts: moves, turns, scales, punches, shakes and jumps.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "tests/support/TestWorld.h"

namespace {
// Compares component by component as plain numbers, so angles must be given in the range the
// getter returns: 359.9999 and 0 would not match.
void ExpectNear(const vec3& got, const vec3& want, float tolerance = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

// A child at local (0, 0, 0), turned 30 degrees about z, under a parent at world (10, 0, 0).
struct Rig {
    // Declared before the objects because members are initialised in order, and the world has to
    // exist when they are made.
    TestWorld w;
    GameObject* parent = GameObject::New("Parent");
    GameObject* child = GameObject::New("Child", parent->transform());
    Transform* t = child->transform();
    // The parent moves after the child is attached, so the child keeps its local zero and stands
    // at world (10, 0, 0). That offset lets the tests tell world moves from local ones.
    Rig() {
        parent->transform()->SetPosition({10, 0, 0});
        t->SetLocalEulerAngles({0, 0, 30});
    }
};

struct ShortcutCase {
    const char* what;
    std::function<Tween(Transform*)> make;
    // Reads the property the case tweens, in the space it is tweened in, so that half and end
    // compare directly.
    std::function<vec3(const Transform*)> read;
    // Expected values after 0.5 s and 1 s of a linear 1 s tween.
    vec3 half, end;
};

// Every case starts from the Rig's pose, so the halves follow from it: the world move goes from
// (10, 0, 0) to (20, 4, 0) and passes (15, 2, 0). Single-axis moves must leave the other two
// components alone.
TEST(TransformTweens, ShortcutsMoveTurnAndScale) {
    auto world = [](const Transform* t) { return t->position(); };
    auto local = [](const Transform* t) { return t->localPosition(); };
    auto euler = [](const Transform* t) { return t->localEulerAngles(); };
    auto scale = [](const Transform* t) { return t->localScale(); };
    const ShortcutCase cases[] = {
        {"move",
         [](Transform* t) {
             return MoveTo(t, {20, 4, 0}, 1);
         },
         world,
         {15, 2, 0},
         {20, 4, 0}},
        {"move y", [](Transform* t) { return MoveYTo(t, 4, 1); }, world, {10, 2, 0}, {10, 4, 0}},
        {"local move",
         [](Transform* t) {
             return MoveLocalTo(t, {2, 4, 6}, 1);
         },
         local,
         {1, 2, 3},
         {2, 4, 6}},
        {"local move x", [](Transform* t) { return MoveLocalXTo(t, -2, 1); }, local, {-1, 0, 0}, {-2, 0, 0}},
        {"local move z", [](Transform* t) { return MoveLocalZTo(t, 3, 1); }, local, {0, 0, 1.5f}, {0, 0, 3}},
        {"scale", [](Transform* t) { return ScaleTo(t, 3.0f, 1); }, scale, {2, 2, 2}, {3, 3, 3}},
        {"shortest way",
         [](Transform* t) {
             // From 30 to 270 the short way is 120 degrees backwards, so halfway is -30, read as
             // 330.
             return RotateLocalTo(t, {0, 0, 270}, 1);
         },
         euler,
         {0, 0, 330},
         {0, 0, 270}},
        {"beyond 360",
         [](Transform* t) {
             // FastBeyond360 takes the numbers as they are: 30 to 390 is a full turn, 210 at half
             // time, and the end reads as 30 again.
             return RotateLocalTo(t, {0, 0, 390}, 1, RotateMode::FastBeyond360);
         },
         euler,
         {0, 0, 210},
         {0, 0, 30}},
        {"relative",
         [](Transform* t) {
             // Relative adds to the starting angle: 30 + 90 = 120, with 75 at half time.
             return RotateLocalTo(t, {0, 0, 90}, 1).SetRelative();
         },
         euler,
         {0, 0, 75},
         {0, 0, 120}},
        {"world rotation",
         [](Transform* t) {
             // The parent is not turned, so world and local angles agree and the local reader
             // serves here too.
             return RotateTo(t, {0, 0, 90}, 1);
         },
         euler,
         {0, 0, 60},
         {0, 0, 90}},
    };
    for (const ShortcutCase& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig;
        const vec3 before = c.read(rig.t);
        // Linear is set in every case because the default ease would not be at the midpoint after
        // half the time.
        Tween tween = c.make(rig.t).SetEase(Ease::Linear);
        // Making the tween must not touch the transform; the first write comes with the first
        // frame.
        ExpectNear(c.read(rig.t), before);
        rig.w.Frames(1, 0.5f);
        ExpectNear(c.read(rig.t), c.half, 1e-3f);
        rig.w.Frames(1, 0.5f);
        ExpectNear(c.read(rig.t), c.end, 1e-3f);
        // The target is the transform itself, which is what killing by target matches against.
        EXPECT_EQ(tween.target(), rig.t);
    }
}

struct ComeBackCase {
    const char* what;
    std::function<Tween(Transform*)> make;
};

// Position, scale and angles are all checked after every case, so an effect that disturbs a
// property it was not meant to change fails as well.
TEST(TransformTweens, PunchesAndShakesEndWhereTheyStarted) {
    const ComeBackCase cases[] = {
        {"punch position",
         [](Transform* t) {
             return PunchPosition(t, {0, 1, 0}, 0.5f, 10, 1);
         }},
        {"punch scale, out-back",
         [](Transform* t) { return PunchScale(t, vec3(0.2f), 0.5f, 10, 1).SetEase(Ease::OutBack); }},
        {"punch rotation, no elasticity",
         [](Transform* t) {
             return PunchRotation(t, {0, 0, 15}, 0.5f, 10, 0);
         }},
        {"shake position",
         [](Transform* t) {
             return ShakePosition(t, 0.5f, {0.1f, 0, 0}, 15, 1, false, true);
         }},
        {"shake position, no fade",
         [](Transform* t) { return ShakePosition(t, 0.5f, 2.0f, 10, 90, false, false); }},
        {"shake rotation",
         [](Transform* t) {
             return ShakeRotation(t, 0.5f, {0, 0, 20});
         }},
        {"shake scale", [](Transform* t) { return ShakeScale(t, 0.5f, vec3(0.5f)); }},
    };
    for (const ComeBackCase& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig;
        // Starts away from zero position and unit scale, so an effect that ended on a default
        // value and not on the starting one would be caught.
        rig.t->SetLocalPosition({1, 2, 3});
        rig.t->SetLocalScale({2, 2, 2});
        const vec3 position = rig.t->localPosition();
        const vec3 angles = rig.t->localEulerAngles();
        const vec3 scale = rig.t->localScale();
        Tween tween = c.make(rig.t);
        // Guards against an effect that does nothing, which would also end where it started.
        bool moved = false;
        tween.OnUpdate([&] {
            // Once set, the flag stays set; a swing passing through the start does not clear it.
            moved = moved || glm::length(rig.t->localPosition() - position) > 1e-3f ||
                    glm::length(rig.t->localScale() - scale) > 1e-3f ||
                    glm::length(rig.t->localEulerAngles() - angles) > 1e-2f;
        });
        // 30 frames of 1/60 s make up the 0.5 s that every case lasts.
        rig.w.Frames(30, 1.0f / 60);
        EXPECT_TRUE(moved);
        EXPECT_FALSE(tween.IsActive());
        ExpectNear(rig.t->localPosition(), position);
        ExpectNear(rig.t->localScale(), scale);
        ExpectNear(rig.t->localEulerAngles(), angles, 1e-3f);
    }
}

TEST(TransformTweens, PunchSwingsOutByThePunch) {
    Rig rig;
    // One swing: out to start + punch at half time, back at the end.
    PunchScale(rig.t, vec3(0.3f), 0.5f, 1, 1).SetEase(Ease::Linear);
    // Half of the 0.5 s punch: scale 1 plus the punch of 0.3.
    rig.w.Frames(1, 0.25f);
    ExpectNear(rig.t->localScale(), vec3(1.3f));
    // Ten swings with full elasticity: the second goes back past the start.
    PunchPosition(rig.t, {1, 0, 0}, 1.1f, 10, 1).SetEase(Ease::Linear);
    // Ten swings and the way back share 1.1 s, so each leg takes 0.1 s. The first leg ends at the
    // full punch, the second on the other side at 0.9 of it, as the swings shrink by a tenth each
    // time. The scale punch above is still running and does not affect the position.
    rig.w.Frames(1, 0.1f);
    ExpectNear(rig.t->localPosition(), {1, 0, 0});
    rig.w.Frames(1, 0.1f);
    ExpectNear(rig.t->localPosition(), {-0.9f, 0, 0});
}

TEST(TransformTweens, ShakeStaysWithinItsStrengthOnItsAxes) {
    Rig rig;
    rig.t->SetLocalPosition({5, 5, 5});
    float widest = 0;
    Tween shake = ShakePosition(rig.t, 1, {0.1f, 0, 0}, 15, 90, false, true).OnUpdate([&] {
        const vec3 p = rig.t->localPosition();
        // Exact comparison: an axis with zero strength must not pick up even a rounding error.
        EXPECT_EQ(p.y, 5.0f);
        EXPECT_EQ(p.z, 5.0f);
        widest = std::max(widest, std::abs(p.x - 5));
    });
    // 60 frames of 1/60 s cover the whole 1 s shake.
    rig.w.Frames(60, 1.0f / 60);
    EXPECT_LE(widest, 0.1f + 1e-5f);
    // The lower bound shows that the shake really moved; the upper one allows for float rounding
    // around 5.
    EXPECT_GT(widest, 0.03f);
    // No randomness: a plain back and forth of the full strength at first.
    Rig plain;
    ShakePosition(plain.t, 1, {0.1f, 0, 0}, 10, 0, false, true).SetEase(Ease::Linear);
    // 10 shakes in 1 s take 0.1 s each. The first reaches the full 0.1, the second goes the other
    // way with the fade at 0.9, giving -0.09.
    plain.w.Frames(1, 0.1f);
    ExpectNear(plain.t->localPosition(), {0.1f, 0, 0});
    plain.w.Frames(1, 0.1f);
    ExpectNear(plain.t->localPosition(), {-0.09f, 0, 0});
}

TEST(TransformTweens, JumpHopsAndLandsOnTheEnd) {
    Rig rig;
    // Height 1, two hops, 1 s in all, so a hop lasts 0.5 s. While x moves evenly, y peaks at 0.25
    // s and 0.75 s and touches down at 0.5 s between them.
    Sequence jump = JumpLocalTo(rig.t, {4, 0, 0}, 1, 2, 1);
    rig.t->SetLocalPosition({0, 0, 0});  // read when it first plays
    std::vector<vec3> seen;
    for (int i = 0; i < 4; ++i) {
        rig.w.Frames(1, 0.25f);
        seen.push_back(rig.t->localPosition());
    }
    ExpectNear(seen[0], {1, 1, 0});
    ExpectNear(seen[1], {2, 0, 0});
    ExpectNear(seen[2], {3, 1, 0});
    // The landing is compared exactly: the last step must set the end itself, not a sum that comes
    // close to it.
    EXPECT_EQ(seen[3], vec3(4, 0, 0));
    EXPECT_FALSE(jump.IsActive());

    // A jump up to a higher end: the hop rides on the straight line.
    Rig up;
    JumpTo(up.t, {12, 2, 0}, 1, 1, 1).SetEase(Ease::Linear);
    up.w.Frames(1, 0.5f);
    // At half time the straight line from (10, 0, 0) to (12, 2, 0) is at (11, 1, 0), and the top
    // of the hop adds 1 to y.
    ExpectNear(up.t->position(), {11, 2, 0});
    up.w.Frames(1, 0.5f);
    EXPECT_EQ(up.t->position(), vec3(12, 2, 0));
}

// The current position is the path's first point and is not listed. The corner at (1, 0, 0) is
// therefore reached after 1 s, and at 2 s the walk is one unit up the second segment, at (1, 1,
// 0).
TEST(TransformTweens, PathsPassThroughTheirPointsAtConstantSpeed) {
    Rig rig;
    // Segments of length 1 and 2 walked in 3 s: one unit a second.
    Tween path = MoveLocalAlongPath(rig.t, {{1, 0, 0}, {1, 2, 0}}, 3).SetEase(Ease::Linear);
    std::vector<vec3> seen;
    for (int i = 0; i < 6; ++i) {
        rig.w.Frames(1, 0.5f);
        seen.push_back(rig.t->localPosition());
    }
    ExpectNear(seen[0], {0.5f, 0, 0});
    ExpectNear(seen[1], {1, 0, 0});
    ExpectNear(seen[3], {1, 1, 0});
    EXPECT_EQ(seen[5], vec3(1, 2, 0));

    // Speed-based: 3 units at 2 units a second.
    Rig curved;
    Tween fast =
        MoveAlongPath(curved.t, {{10, 3, 0}}, 2, PathType::CatmullRom).SetSpeedBased().SetEase(Ease::Linear);
    curved.w.Frames(1, 0.5f);
    // Checked after a frame has played, since the distance depends on where the transform starts:
    // from (10, 0, 0) to (10, 3, 0) is 3 units, at 2 a second 1.5 s.
    EXPECT_FLOAT_EQ(fast.Duration(), 1.5f);
    curved.w.Frames(2, 0.5f);
    EXPECT_EQ(curved.t->position(), vec3(10, 3, 0));
    EXPECT_FALSE(fast.IsActive());
}

// One loop lasts 1.2 s: a turn out over 0.6 s with the scale joined to its first 0.3 s, then a
// turn back. The relative turns cancel out, so the angle must not drift from loop to loop.
TEST(TransformTweens, LoopingWobbleOfRelativeTurnsComesBackEachLoop) {
    Rig rig;
    const float start = rig.t->localEulerAngles().z;
    int grown = 0;
    Sequence wobble = Tweens::NewSequence(rig.t);
    wobble.Append(RotateLocalTo(rig.t, {0, 0, 10}, 0.6f).SetRelative())
        .Join(ScaleTo(rig.t, 1.05f, 0.3f).OnComplete([&] { ++grown; }))
        .Append(RotateLocalTo(rig.t, {0, 0, -10}, 0.6f).SetRelative())
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Restart);
    rig.w.Frames(2, 0.3f);
    EXPECT_NEAR(rig.t->localEulerAngles().z, start + 10, 1e-3);
    rig.w.Frames(2, 0.3f);
    EXPECT_NEAR(rig.t->localEulerAngles().z, start, 1e-3);
    EXPECT_EQ(grown, 1);
    // Brings the total to 3.0 s, which is 2.5 loops: the angle stands at the far end, and the
    // third loop's scale finished at 2.7 s.
    rig.w.Frames(6, 0.3f);  // one and a half more loops
    EXPECT_NEAR(rig.t->localEulerAngles().z, start + 10, 1e-3);
    EXPECT_EQ(grown, 3) << "a child's completion runs once in every loop";
    EXPECT_TRUE(wobble.IsActive());
    // The children turn and scale this same transform, yet the count is 1: the sequence counts as
    // a single tween.
    EXPECT_EQ(Tweens::Kill(rig.t), 1);
    EXPECT_FALSE(wobble.IsActive());
}

// Both tweens are a quarter through when their transform goes. The following 2 s outlast them, so
// a tween still writing would touch a destroyed object.
TEST(TransformTweens, DestroyedTransformStopsItsTweensQuietly) {
    Rig rig;
    bool killed = false;
    Sequence jump = JumpLocalTo(rig.t, {4, 0, 0}, 1, 2, 1);
    jump.OnKill([&] { killed = true; });
    Tween path = MoveAlongPath(rig.t, {{1, 1, 1}}, 1);
    rig.w.Frames(1, 0.25f);
    Destroy(rig.child);
    rig.w.Frames(8, 0.25f);
    EXPECT_TRUE(killed);
    EXPECT_FALSE(jump.IsActive());
    EXPECT_FALSE(path.IsActive());
}
}  // namespace
