/*
 * Tests coroutines and delayed calls that belong to a component: when they first run, in which
 * frame they resume, and what stops them. Runner's routines write to a trace that the tests
 * compare after stepping the world. Frames advances by sixtieths of a second, so a wait can be
 * checked one frame before it is due and again on the frame it falls due, while Step with a number
 * jumps that many seconds in one frame.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "tests/support/TestWorld.h"

namespace {
class Runner : public Component {
public:
    std::vector<std::string> trace;
    int ticks = 0;
    Coroutine handle;

    Routine Steps() {
        trace.push_back("begin");
        co_await WaitForSeconds{1.0f};
        trace.push_back("after 1s");
        co_await NextFrame{};
        trace.push_back("next frame");
    }
    Routine Child() {
        trace.push_back("child begin");
        co_await WaitForSeconds{0.5f};
        trace.push_back("child end");
    }
    Routine Parent() {
        co_await Child();
        trace.push_back("parent resumed");
    }
    // Conditions that own heap state, awaited one after the other.
    Routine Conditions(std::shared_ptr<int> counter) {
        WaitUntil one{[counter] { return *counter >= 1; }};
        co_await std::move(one);
        trace.push_back("until");
        WaitWhile two{[counter] { return *counter < 2; }};
        co_await std::move(two);
        trace.push_back("while");
    }
    // Counts every frame it resumes in; the counter outlives the component.
    Routine Counting(std::shared_ptr<int> resumes) {
        // Has no end of its own, so it stops only when something outside ends it, here the
        // destruction of its component.
        for (;;) {
            co_await NextFrame{};
            ++*resumes;
        }
    }
    Routine Instant() {
        trace.push_back("instant");
        // Makes the function a coroutine although it waits for nothing; without a co_ keyword in
        // the body it would be a plain function that returns no Routine.
        co_return;
    }
    void Tick() { ++ticks; }
};
}  // namespace

// Invoke finds the method by this string, so a name that is not registered fails when called and
// not when compiled.
MAKEOVER_COMPONENT(Runner, Component) {
    type.Method("Tick", &Runner::Tick);
}

TEST(SchedulingTest, RoutineRunsToFirstWaitInsideStart) {
    TestWorld w;
    auto* r = GameObject::New("R")->AddComponent<Runner>();
    r->StartCoroutine(r->Steps());
    EXPECT_EQ(r->trace, (std::vector<std::string>{"begin"}));
    r->StartCoroutine(r->Instant());
    EXPECT_EQ(r->trace.back(), "instant");

    // 59 frames are about 0.983 s, just short of the wait; the two entries are "begin" and
    // "instant".
    w.Frames(59);
    EXPECT_EQ(r->trace.size(), 2u);
    w.Frames(1);  // t = 1.0 s
    EXPECT_EQ(r->trace.back(), "after 1s");
    w.Frames(1);
    EXPECT_EQ(r->trace.back(), "next frame");
}

TEST(SchedulingTest, WaitForSecondsIsScaledTime) {
    TestWorld w;
    auto* r = GameObject::New("R")->AddComponent<Runner>();
    Time::timeScale = 0.5f;
    r->StartCoroutine(r->Steps());
    // At half speed each frame adds 1/120 s of scaled time, so 119 frames give about 0.992 s and
    // the 120th completes the second.
    w.Frames(119);
    EXPECT_EQ(r->trace.size(), 1u);
    w.Frames(1);  // two real seconds
    EXPECT_EQ(r->trace.back(), "after 1s");
}

TEST(SchedulingTest, WaitUntilAndWaitWhileResumeOnceTheirConditionHolds) {
    TestWorld w;
    auto* r = GameObject::New("R")->AddComponent<Runner>();
    auto counter = std::make_shared<int>(0);
    r->StartCoroutine(r->Conditions(counter));
    w.Frames(3);
    EXPECT_TRUE(r->trace.empty());
    *counter = 1;
    // With the counter at 1 the first condition holds, but the second routine wait still applies
    // because 1 is less than 2, so only "until" is added.
    w.Frames(1);
    EXPECT_EQ(r->trace, (std::vector<std::string>{"until"}));
    *counter = 2;
    w.Frames(2);
    EXPECT_EQ(r->trace, (std::vector<std::string>{"until", "while"}));
}

TEST(SchedulingTest, StoppedRoutineNeverResumes) {
    TestWorld w;
    auto* r = GameObject::New("R")->AddComponent<Runner>();
    Coroutine c = r->StartCoroutine(r->Steps());
    r->StopCoroutine(c);
    w.Step(3.0f);
    EXPECT_EQ(r->trace, (std::vector<std::string>{"begin"}));

    // A second routine adds its own "begin", making two entries. Activating the object again does
    // not revive it, so the count stays at two.
    r->StartCoroutine(r->Steps());
    r->gameObject()->SetActive(false);  // deactivation stops routines too
    r->gameObject()->SetActive(true);
    w.Step(3.0f);
    EXPECT_EQ(r->trace.size(), 2u);
}

TEST(SchedulingTest, RoutineEndsWithItsComponent) {
    TestWorld w;
    auto* r = GameObject::New("R")->AddComponent<Runner>();
    auto resumes = std::make_shared<int>(0);
    r->StartCoroutine(r->Counting(resumes));
    w.Frames(2);
    // The first wait comes before the increment, so starting the routine counts nothing and two
    // frames give exactly 2.
    ASSERT_EQ(*resumes, 2);
    Destroy(r->gameObject());
    w.Frames(1);
    // Read after the frame that completes the destruction, so the test does not fix whether the
    // routine may still resume within that frame.
    const int atDestroy = *resumes;
    w.Frames(5);
    // Never resumed after its owner went, and its frame (holding the counter) is freed.
    EXPECT_EQ(*resumes, atDestroy);
    EXPECT_EQ(resumes.use_count(), 1);
}

TEST(SchedulingTest, AwaitedRoutineResumesItsParent) {
    TestWorld w;
    auto* r = GameObject::New("R")->AddComponent<Runner>();
    r->StartCoroutine(r->Parent());
    EXPECT_EQ(r->trace, (std::vector<std::string>{"child begin"}));
    // One frame of a full second passes the child's half second; the child ends and the parent
    // goes on in that same frame.
    w.Step(1.0f);
    EXPECT_EQ(r->trace, (std::vector<std::string>{"child begin", "child end", "parent resumed"}));
}

TEST(SchedulingTest, InvokeWithZeroDelayRunsOnALaterFrame) {
    TestWorld w;
    auto* r = GameObject::New("R")->AddComponent<Runner>();
    r->Invoke("Tick", 0);
    EXPECT_EQ(r->ticks, 0);
    EXPECT_TRUE(r->IsInvoking("Tick"));
    w.Frames(1);
    EXPECT_EQ(r->ticks, 1);
    EXPECT_FALSE(r->IsInvoking());
}

TEST(SchedulingTest, InvokeDelayCancelAndUnknownMethod) {
    TestWorld w;
    auto* r = GameObject::New("R")->AddComponent<Runner>();
    r->Invoke("Tick", 0.5f);
    // 29 frames are about 0.483 s; the 30th reaches the delay of 0.5 s.
    w.Frames(29);
    EXPECT_EQ(r->ticks, 0);
    w.Frames(1);
    EXPECT_EQ(r->ticks, 1);

    r->Invoke("Tick", 0.1f);
    r->CancelInvoke("Tick");
    w.Step(1.0f);
    EXPECT_EQ(r->ticks, 1);

    r->Invoke("Missing", 0);
    // The failure is logged within the Invoke call itself, before any frame is stepped, and
    // nothing is left pending.
    EXPECT_TRUE(Log::Contains("Failed to invoke 'Missing'"));
    EXPECT_FALSE(r->IsInvoking());
}

namespace {
class ZeroWaiter : public Component {
public:
    std::vector<int> frames;
    bool started = false;
    Routine Wait() {
        co_await WaitForSeconds{0};
        frames.push_back(Time::frameCount);
    }
    void Update() override {
        // Update runs in all three frames; without this guard each would start another routine and
        // add more entries.
        if (started) return;
        started = true;
        frames.push_back(Time::frameCount);
        StartCoroutine(Wait());
    }
};
}  // namespace

TEST(SchedulingTest, ZeroSecondWaitFromUpdateResumesNextFrame) {
    TestWorld w;
    auto* z = GameObject::New("Z")->AddComponent<ZeroWaiter>();
    w.Frames(3);
    // Stops the test here if an entry is missing, since the next check indexes both.
    ASSERT_EQ(z->frames.size(), 2u);
    EXPECT_EQ(z->frames[1], z->frames[0] + 1);
}
