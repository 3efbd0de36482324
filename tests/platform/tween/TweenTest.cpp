// The engine's contract on plain values: when tweens move, what they read, which callbacks run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "tests/support/TestWorld.h"

namespace {
// A float that tweens can read and write, with a log of what happened in order.
struct Box {
    float value = 0;
    std::vector<std::string> log;

    // The accessors capture this, so the Box must stay in place and outlive the tween. Without a
    // target the tween is not reached by kills by target, and no object's destruction ends it.
    // With SetSpeedBased() the duration is read as a speed.
    Tween To(float end, float duration, Object* target = nullptr) {
        return Tweens::To(
            target, [this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
    std::function<void()> Note(const std::string& what) {
        return [this, what] { log.push_back(what); };
    }
};

// Quarter steps and their values have exact binary forms, so plain equality is used, and any drift
// in the summed time would fail the test.
TEST(Tween, FixedQuarterStepsReadExactQuarters) {
    TestWorld w;
    Box box;
    std::vector<float> updates;
    Tween t = box.To(10.0f, 1).SetEase(Ease::Linear).OnUpdate([&] { updates.push_back(box.value); });
    EXPECT_EQ(box.value, 0.0f) << "nothing is applied inside the creating call";
    std::vector<float> seen;
    for (int i = 0; i < 4; ++i) {
        w.Frames(1, 0.25f);
        seen.push_back(box.value);
    }
    const std::vector<float> quarters = {2.5f, 5.0f, 7.5f, 10.0f};
    EXPECT_EQ(seen, quarters);
    EXPECT_EQ(updates, quarters) << "one update a frame, with that frame's value";
    EXPECT_FALSE(t.IsActive());
    // The manager must let go of a finished tween, not merely mark its handle as ended.
    EXPECT_EQ(TweenManager::Current().ActiveCount(), 0u);
}

// The start value is read when the delay ends, at 0.5 s. The tween then runs from 6, not 0 or 2,
// so half a second later it is at 6 + 4 / 2 = 8.
TEST(Tween, StartValueIsReadWhenItFirstPlaysAfterItsDelay) {
    TestWorld w;
    Box box;
    box.To(10.0f, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnStart(box.Note("start"));
    box.value = 2;  // set after the call: this is where it starts from
    w.Frames(1, 0.25f);
    EXPECT_EQ(box.value, 2.0f);
    box.value = 6;  // still waiting
    // The delay is used up exactly here: the start callback runs, and with no play time left over
    // the value is still 6.
    w.Frames(1, 0.25f);
    EXPECT_EQ(box.log, std::vector<std::string>{"start"});
    EXPECT_EQ(box.value, 6.0f);
    w.Frames(1, 0.5f);
    EXPECT_EQ(box.value, 8.0f);
    w.Frames(1, 0.5f);
    EXPECT_EQ(box.value, 10.0f);
}

struct EaseCase {
    const char* what;
    // Changes the tween after creation but before its first frame, which is when settings still
    // apply in full.
    std::function<void(Tween&)> set;  // nothing: the default
    float half, end;                  // values of a 1 s 0 -> 1 tween
};

// The halves are the curves at 0.5: out-quad gives 1 - 0.5 * 0.5 = 0.75, the cube 0.125, and
// out-back without overshoot is a plain cubic, 1 - 0.125 = 0.875.
TEST(Tween, EaseSettings) {
    const EaseCase cases[] = {
        {"default out-quad", [](Tween&) {}, 0.75f, 1},
        {"custom curve", [](Tween& t) { t.SetEase([](float x) { return x * x * x; }); }, 0.125f, 1},
        // A curve that comes back ends the tween where it started.
        {"there and back", [](Tween& t) { t.SetEase([](float x) { return 4 * x * (1 - x); }); }, 1, 0},
        {"out-back, no overshoot", [](Tween& t) { t.SetEase(Ease::OutBack, 0); }, 0.875f, 1},
    };
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld w;
        Box box;
        Tween t = box.To(1.0f, 1);
        c.set(t);
        w.Frames(1, 0.5f);
        EXPECT_FLOAT_EQ(box.value, c.half);
        w.Frames(1, 0.5f);
        EXPECT_FLOAT_EQ(box.value, c.end);
    }
}

// A zero duration does not mean at once: the value is still 0 after the call and changes with the
// first step, together with its completion. With a delay of 0.5 s it lands on the second
// quarter-second frame.
TEST(Tween, ZeroDurationLandsOnTheNextStepAfterItsDelay) {
    TestWorld w;
    Box now, later;
    now.To(3.0f, 0).OnComplete(now.Note("complete"));
    later.To(3.0f, 0).SetDelay(0.5f);
    EXPECT_EQ(now.value, 0.0f);
    w.Frames(1, 0.25f);
    EXPECT_EQ(now.value, 3.0f);
    EXPECT_EQ(now.log, std::vector<std::string>{"complete"});
    EXPECT_EQ(later.value, 0.0f);
    w.Frames(1, 0.25f);
    EXPECT_EQ(later.value, 3.0f);
}

// Each type runs over the same linear second, so a single half-second frame shows the midpoint of
// all of them. The colour's alpha counts as a component too, going from 1 to 0 through 0.5.
TEST(Tween, ValueTypesInterpolate) {
    TestWorld w;
    int count = 0;
    vec2 v2(0);
    vec4 v4(0);
    Color c = Color::Black();
    quat q = Math::Identity();
    Tweens::To(
        nullptr, [&] { return count; }, [&](int v) { count = v; }, 9, 1)
        .SetEase(Ease::Linear);
    Tweens::To(
        nullptr, [&] { return v2; }, [&](vec2 v) { v2 = v; }, vec2(2, -4), 1)
        .SetEase(Ease::Linear);
    Tweens::To(
        nullptr, [&] { return v4; }, [&](vec4 v) { v4 = v; }, vec4(4), 1)
        .SetEase(Ease::Linear);
    Tweens::To(
        nullptr, [&] { return c; }, [&](Color v) { c = v; }, Color(1, 0, 0.5f, 0), 1)
        .SetEase(Ease::Linear);
    // 270 degrees one way is 90 the other: the shortest way passes 315, not 135.
    Tweens::To(
        nullptr, [&] { return q; }, [&](quat v) { q = v; }, Math::Euler({0, 0, 270}), 1)
        .SetEase(Ease::Linear);
    w.Frames(1, 0.5f);
    EXPECT_EQ(count, 5);  // 4.5 rounds to the nearest whole number
    EXPECT_EQ(v2, vec2(1, -2));
    EXPECT_EQ(v4, vec4(2));
    EXPECT_EQ(c, Color(0.5f, 0, 0.25f, 0.5f));
    // Needs a tolerance because the angle is worked out from a quaternion.
    EXPECT_NEAR(Math::ToEuler(q).z, 315.0f, 1e-3);
}

struct LoopCase {
    LoopType type;
    int loops;
    std::vector<float> values;  // every 0.5 s of a 1 s linear 0 -> 10 tween
};

// A sample that falls on a loop boundary shows the end of the finished loop, not the start of the
// next: Restart reads 10 there, not 0. After the last loop the value holds: yoyo rests at 10 after
// three loops and at 0 after two.
TEST(Tween, LoopValuesAtLoopBoundaries) {
    const LoopCase cases[] = {
        {LoopType::Restart, 3, {5, 10, 5, 10, 5, 10, 10}},
        {LoopType::Yoyo, 3, {5, 10, 5, 0, 5, 10, 10}},
        {LoopType::Yoyo, 2, {5, 10, 5, 0, 0, 0, 0}},
        {LoopType::Restart, -1, {5, 10, 5, 10, 5, 10, 5}},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.type == LoopType::Yoyo ? "yoyo " : "restart ") << c.loops);
        TestWorld w;
        Box box;
        int steps = 0;
        Tween t =
            box.To(10.0f, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; });
        std::vector<float> seen;
        for (size_t i = 0; i < c.values.size(); ++i) {
            w.Frames(1, 0.5f);
            seen.push_back(box.value);
        }
        EXPECT_EQ(seen, c.values);
        // The endless case is sampled for 3.5 s, so it has finished three loops.
        EXPECT_EQ(steps, c.loops < 0 ? 3 : c.loops);
        EXPECT_EQ(t.IsActive(), c.loops < 0);
    }
}

TEST(Tween, CompletingAnEndlessTweenEndsItsCurrentLoop) {
    TestWorld w;
    Box box;
    Tween t =
        box.To(10.0f, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete(box.Note("complete"));
    // A single step may cross a loop boundary: 1 s finishes the first loop and the remaining 0.5 s
    // is spent in the second.
    w.Frames(1, 1.5f);  // halfway back in the second loop
    EXPECT_EQ(box.value, 5.0f);
    // An endless tween has no final end, so completing it goes to the end of the loop it is in.
    // The second yoyo loop runs back to 0, so that is where it stops, inside this call and without
    // waiting for a frame.
    t.Complete();
    EXPECT_EQ(box.value, 0.0f);
    EXPECT_EQ(box.log, std::vector<std::string>{"complete"});
    EXPECT_FALSE(t.IsActive());
}

// The same timeline stepped at different rates logs the same callbacks in the same order.
std::vector<std::string> RunTimeline(int frames, float dt, std::vector<float>& finals) {
    TestWorld w;
    Box a, b;
    std::vector<std::string> log;
    auto note = [&log](const std::string& what) { return [&log, what] { log.push_back(what); }; };
    // Starts at 0.1 s and finishes its loops at 0.42, 0.74 and 1.06 s. An odd number of yoyo loops
    // ends at the far value, 1.
    a.To(1.0f, 0.32f)
        .SetDelay(0.1f)
        .SetLoops(3, LoopType::Yoyo)
        .OnStart(note("a start"))
        .OnStepComplete(note("a step"))
        .OnComplete(note("a done"))
        .OnKill(note("a kill"));
    // Runs from 0 to 0.45 s, so its end falls between the first tween's first loop and the
    // sequence's callback at 0.65 s.
    b.To(4.0f, 0.45f).SetEase(Ease::InOutBack).OnStart(note("b start")).OnComplete(note("b done"));
    Sequence s = Tweens::NewSequence();
    // The inner tween runs from 0.2 to 0.7 s and ends together with the sequence. Its setter does
    // nothing, as this part is only about callbacks.
    s.AppendInterval(0.2f)
        .AppendCallback(note("s 0.2"))
        .Append(Tweens::To(
                    nullptr, [] { return 0.0f; }, [&log](float) {}, 1.0f, 0.5f)
                    .OnComplete(note("s tween done")));
    s.InsertCallback(0.65f, note("s 0.65")).OnComplete(note("s done"));
    w.Frames(frames, dt);
    // Copied out because the boxes end with this function.
    finals = {a.value, b.value};
    return log;
}

// Callbacks must run by their time across separate tweens, not tween by tween: the first tween's
// step at 0.42 s comes before the second's end at 0.45 s, and its later loops come after the
// sequence is done at 0.7 s.
TEST(Tween, OneLongStepCrossesEveryCallbackOnceInTimeOrder) {
    std::vector<float> small, large;
    // Both runs cover 2 s, past the last event at 1.06 s.
    const auto many = RunTimeline(200, 0.01f, small);
    const auto one = RunTimeline(1, 2.0f, large);
    const std::vector<std::string> expected = {"b start", "a start", "s 0.2",        "a step",
                                               "b done",  "s 0.65",  "s tween done", "s done",
                                               "a step",  "a step",  "a done",       "a kill"};
    EXPECT_EQ(many, expected);
    EXPECT_EQ(one, expected);
    // Exact equality holds because finished tweens rest on their end values, whatever the step
    // size was.
    EXPECT_EQ(small, large);
    EXPECT_EQ(large, (std::vector<float>{1.0f, 4.0f}));
}

TEST(Tween, KilledTweenRunsOnlyItsKillCallback) {
    TestWorld w;
    Box box;
    Tween t = box.To(10.0f, 1)
                  .OnUpdate(box.Note("update"))
                  .OnComplete(box.Note("complete"))
                  .OnKill(box.Note("kill"));
    w.Frames(1, 0.25f);
    // Kill takes effect inside the call and leaves the value where it is, without a completion.
    t.Kill();
    t.Kill();  // a second kill is ignored
    const float stopped = box.value;
    w.Frames(4, 0.25f);
    EXPECT_EQ(box.log, (std::vector<std::string>{"update", "kill"}));
    EXPECT_EQ(box.value, stopped);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
}

TEST(Tween, KillFromItsOwnCallbackStopsAtOnce) {
    TestWorld w;
    Box box;
    // Declared before it is assigned because the step callback captures this handle by reference
    // and uses it later, during the frame.
    Tween t;
    t = box.To(10.0f, 1)
            .SetLoops(3)
            .OnStepComplete([&] {
                box.log.push_back("step");
                t.Kill();
            })
            .OnComplete(box.Note("complete"))
            .OnKill(box.Note("kill"));
    // 5 s would be enough for all three loops, but the kill in the first step callback ends the
    // walk there: no second step and no completion.
    w.Frames(1, 5.0f);
    EXPECT_EQ(box.log, (std::vector<std::string>{"step", "kill"}));
    // The first loop's end value was already written when its step callback ran.
    EXPECT_EQ(box.value, 10.0f);
}

// The completion runs in the middle of a step, so the manager must cope with tweens being removed
// and added while it is advancing them.
TEST(Tween, CallbacksMayKillAndCreateTweensOfTheirOwnTarget) {
    TestWorld w;
    GameObject* go = GameObject::New("Mover");
    Box box;
    Tween second;
    box.To(5.0f, 0.5f, go->transform()).SetEase(Ease::Linear).OnComplete([&] {
        // The usual "stop what runs here, then start the next move" from inside a completion.
        Tweens::Kill(go);
        // Made after the kill, so the kill does not reach it. It starts from 5, the end of the
        // tween that is just completing.
        second = box.To(0.0f, 0.5f, go->transform()).SetEase(Ease::Linear).OnKill(box.Note("second kill"));
        box.log.push_back(second.IsActive() ? "second made" : "second missing");
    });
    // Writes to the same float, so if it went on after being killed, the exact values below would
    // be off.
    Tween other = box.To(100.0f, 10, go->transform()).OnKill(box.Note("other kill"));
    w.Frames(1, 0.5f);
    EXPECT_EQ(box.log, (std::vector<std::string>{"other kill", "second made"}));
    EXPECT_EQ(box.value, 5.0f) << "the new tween waits for the next step";
    w.Frames(1, 0.25f);
    EXPECT_EQ(box.value, 2.5f);
    // The second tween has taken its 0.5 s. Its kill callback runs on a normal end too, not just
    // after Kill().
    w.Frames(1, 0.25f);
    EXPECT_EQ(box.value, 0.0f);
    EXPECT_EQ(box.log.back(), "second kill");
}

// No frame is played here: both calls do all their work at once. Completing skips the 2 s delay
// but still runs the start callback first, and killing with completion runs the step callback for
// each of the two loops before the kill callback.
TEST(Tween, CompleteAndKillWithCompleteJumpToTheEnd) {
    TestWorld w;
    Box a, b;
    Tween ta = a.To(3.0f, 1).SetDelay(2).OnStart(a.Note("start")).OnComplete(a.Note("complete"));
    Tween tb = b.To(7.0f, 1).SetLoops(2).OnStepComplete(b.Note("step")).OnKill(b.Note("kill"));
    ta.Complete();
    tb.Kill(true);
    EXPECT_EQ(a.value, 3.0f);
    EXPECT_EQ(a.log, (std::vector<std::string>{"start", "complete"}));
    EXPECT_EQ(b.value, 7.0f);
    EXPECT_EQ(b.log, (std::vector<std::string>{"step", "step", "kill"}));
    EXPECT_FALSE(ta.IsActive());
    ta.Complete();  // ended handles ignore every call
    // The setter on an ended handle still returns a handle, so chained calls remain valid and do
    // nothing.
    ta.SetDelay(1).Kill();
    EXPECT_EQ(a.log.size(), 2u);
}

TEST(Tween, HandlesReportActiveAndPlaying) {
    TestWorld w;
    Box box;
    Tween none;
    EXPECT_FALSE(none.IsActive());
    none.Kill();  // empty handles ignore every call
    Tween t = box.To(1.0f, 1).SetDelay(0.5f);
    EXPECT_TRUE(t.IsActive()) << "waiting counts as active";
    EXPECT_TRUE(t.IsPlaying());
    t.Pause();
    // One second, longer than the 0.5 s delay: a paused tween must neither start nor write.
    w.Frames(4, 0.25f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_EQ(box.value, 0.0f);
    t.Play();
    // 1.5 s is enough for the full delay and the 1 s of play.
    w.Frames(6, 0.25f);
    EXPECT_EQ(box.value, 1.0f);
    EXPECT_FALSE(t.IsActive());
}

// Kill is given the game object while the tweens target its transform, so a match has to cover the
// object's components. It also has to reach a tween nested in a sequence.
TEST(Tween, KillByTargetReachesComponentsAndSequences) {
    TestWorld w;
    GameObject* go = GameObject::New("Piece");
    GameObject* bystander = GameObject::New("Other");
    Box box;
    Tween own = box.To(1.0f, 1, go->transform());
    Sequence seq = Tweens::NewSequence();
    Tween inner = box.To(1.0f, 1, go->transform());
    seq.Append(inner).Append(box.To(2.0f, 1, bystander->transform()));
    Tween other = box.To(1.0f, 1, bystander->transform());
    EXPECT_TRUE(Tweens::IsTweening(go->transform()));
    // Counts the free tween and the nested one. The sequence lives on with its other child.
    EXPECT_EQ(Tweens::Kill(go), 2);
    EXPECT_FALSE(own.IsActive());
    EXPECT_FALSE(inner.IsActive());
    EXPECT_TRUE(seq.IsActive()) << "the sequence itself belongs to no target";
    EXPECT_TRUE(other.IsActive());
    EXPECT_FALSE(Tweens::IsTweening(go));
    // Null matches nothing, even though the sequence is still active and has no target.
    EXPECT_EQ(Tweens::Kill(nullptr), 0);
}

// The value stays at the 2.5 of the first frame; one more write would have made it 5. The tween
// ends with its kill callback and without a completion.
TEST(Tween, DestroyedTargetEndsTheTweenWithoutWriting) {
    TestWorld w;
    GameObject* go = GameObject::New("Gone");
    Box box;
    Tween t =
        box.To(10.0f, 1, go).SetEase(Ease::Linear).OnComplete(box.Note("complete")).OnKill(box.Note("kill"));
    w.Frames(1, 0.25f);
    Destroy(go);
    w.Frames(1, 0.25f);
    EXPECT_EQ(box.value, 2.5f);
    EXPECT_EQ(box.log, std::vector<std::string>{"kill"});
    EXPECT_FALSE(t.IsActive());
}

// At a time scale of 0.5, a 0.5 s frame is worth 0.25 s to the scaled tween and the full 0.5 s to
// the unscaled one.
TEST(Tween, UnscaledTweensIgnoreTheTimeScale) {
    TestWorld w;
    Box scaled, unscaled;
    scaled.To(1.0f, 1).SetEase(Ease::Linear);
    unscaled.To(1.0f, 1).SetEase(Ease::Linear).SetUpdate(true);
    Time::timeScale = 0.5f;
    w.Frames(1, 0.5f);
    EXPECT_EQ(scaled.value, 0.25f);
    EXPECT_EQ(unscaled.value, 0.5f);
    w.Frames(1, 0.5f);
    EXPECT_EQ(scaled.value, 0.5f);
    EXPECT_EQ(unscaled.value, 1.0f);
}

// The tween slows down the very clock it might run on. With scaled time its steps would shrink as
// the scale nears 0, so finishing after exactly 1 s depends on SetUpdate(true).
TEST(Tween, UnscaledTweenOfTheTimeScaleItself) {
    TestWorld w;
    Tween slow = Tweens::To(
                     nullptr, [] { return Time::timeScale; }, [](float v) { Time::timeScale = v; }, 0.0f, 1)
                     .SetEase(Ease::Linear)
                     .SetUpdate(true);
    w.Frames(4, 0.25f);
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_FALSE(slow.IsActive());
}

struct SpeedCase {
    const char* what;
    // Receives all the values a case might tween and uses one; they belong to the test loop and
    // outlive the tween.
    std::function<Tween(Box&, vec3&, int&)> make;
    float seconds;  // the duration that speed and distance give
};

// Duration is distance over speed, and the number passed as duration is the speed.
TEST(Tween, SpeedBasedDurations) {
    const SpeedCase cases[] = {
        {"float 10 at 5/s", [](Box& b, vec3&, int&) { return b.To(10.0f, 5); }, 2.0f},
        {"float down 6 at 12/s",
         [](Box& b, vec3&, int&) {
             // Distance has no sign: going down from 6 to 0 at 12 a second takes 0.5 s.
             b.value = 6;
             return b.To(0.0f, 12);
         },
         0.5f},
        {"vec3 3-4-5 at 10/s",
         [](Box&, vec3& v, int&) {
             // A vector's distance is its length: (3, 4, 0) is 5 long, so 0.5 s at 10 a second,
             // not a time per component.
             return Tweens::To(
                 nullptr, [&v] { return v; }, [&v](vec3 x) { v = x; }, vec3(3, 4, 0), 10);
         },
         0.5f},
        {"45 characters at 45/s",
         [](Box&, vec3&, int& n) {
             return Tweens::To(
                 nullptr, [&n] { return n; }, [&n](int x) { n = x; }, 45, 45);
         },
         1.0f},
    };
    for (const SpeedCase& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld w;
        Box box;
        vec3 v(0);
        int n = 0;
        Tween t = c.make(box, v, n).SetSpeedBased().SetEase(Ease::Linear);
        // An eighth of a second divides every duration evenly, 2.0 s into 16 frames and 0.5 s into
        // 4. The tween must still be active one frame before the end and finished on the last.
        const int frames = static_cast<int>(std::lround(c.seconds / 0.125f));
        w.Frames(frames - 1, 0.125f);
        EXPECT_TRUE(t.IsActive());
        // Read after frames have played, when the start value and with it the distance are known.
        EXPECT_FLOAT_EQ(t.Duration(), c.seconds);
        w.Frames(1, 0.125f);
        EXPECT_FALSE(t.IsActive());
    }
}

// No duration can be worked out from a speed of 0, so the tween reports it and lands on its end
// value in the first frame instead of hanging.
TEST(Tween, ZeroSpeedIsReportedAndEndsAtOnce) {
    TestWorld w;
    Box box;
    Tween t = box.To(3.0f, 0).SetSpeedBased();
    w.Frames(1);
    EXPECT_TRUE(Log::Contains("its speed must be above 0"));
    EXPECT_EQ(box.value, 3.0f);
    EXPECT_FALSE(t.IsActive());
}

// A tween made in Update moves in the same frame's tween phase (tweens follow updates).
class Starter : public Component {
public:
    // Set by the test right after the component is added and before any frame, so Update() can
    // rely on it.
    Box* box = nullptr;
    void Update() override {
        // Limited to the first frame, so later updates would not start another tween on the same
        // box.
        if (Time::frameCount == 1) box->To(1.0f, 1).SetEase(Ease::Linear);
    }
};

TEST(Tween, TweenMadeInUpdateMovesInThatFramesTweenPhase) {
    TestWorld w;
    Box box;
    GameObject::New("Starter")->AddComponent<Starter>()->box = &box;
    w.Frames(1, 0.25f);
    // A full 0.25 of the way after one frame: the new tween got that frame's whole time step, not
    // a wait until the next frame.
    EXPECT_EQ(box.value, 0.25f);
}
}  // namespace
