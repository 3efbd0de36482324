/*
 * Callbacks are queued with a delay and the world is stepped frame by frame to check when, and
 * whether, they run. Invoke hands back an id that can cancel the call or look up its entry, and
 * the queue lives on a carrier object that is created on demand and shared by later calls. Because
 * the carrier belongs to the world, destroying it loses whatever was still waiting.
 */
#include <gtest/gtest.h>

#include "platform/core/FindObjects.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "services/DelayAction.h"
#include "tests/support/TestWorld.h"

TEST(DelayActionTest, ZeroDelayRunsOnALaterFrameWithAFreshId) {
    TestWorld w;
    int calls = 0;
    std::string id = DelayAction::Invoke([&] { ++calls; }, 0);
    std::string other = DelayAction::Invoke([] {}, 0);
    EXPECT_EQ(id.size(), 36u);
    EXPECT_NE(id, other);
    EXPECT_EQ(calls, 0);
    w.Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(DelayAction::Instance()->gameObject()->name(), "DelayAction");
    EXPECT_EQ(FindObjectsOfType<DelayAction>().size(), 1u);  // reused, not made again
}

TEST(DelayActionTest, EntryStaysListedForOneHundredthOfASecondAfterTheCall) {
    TestWorld w;
    int calls = 0;
    std::string id = DelayAction::Invoke([&] { ++calls; }, 0.5f);
    w.Frames(30);  // 0.5 s
    EXPECT_EQ(calls, 1);
    EXPECT_NE(DelayAction::Instance()->GetActionData(id), nullptr);
    w.Frames(1);  // 0.0167 s later: past the 0.01 s clean-up
    EXPECT_EQ(DelayAction::Instance()->GetActionData(id), nullptr);
    EXPECT_EQ(calls, 1);
}

TEST(DelayActionTest, CancelledCallsNeverRun) {
    TestWorld w;
    int calls = 0;
    std::string id = DelayAction::Invoke([&] { ++calls; }, 0.2f);
    DelayAction::CancelInvoke(id);
    EXPECT_TRUE(DelayAction::Instance()->ActiveActions.empty());
    DelayAction::CancelInvoke(id);  // already gone
    DelayAction::CancelInvoke("");
    DelayAction::CancelInvoke("not-an-id");

    // The delays are 0, 0.1 and 0.2 s, so the one-second step below would run all three if
    // CancelAll missed any.
    for (int i = 0; i < 3; ++i) DelayAction::Invoke([&] { ++calls; }, 0.1f * i);
    DelayAction::CancelAll();
    EXPECT_TRUE(DelayAction::Instance()->ActiveActions.empty());
    w.Step(1.0f);
    EXPECT_EQ(calls, 0);
}

TEST(DelayActionTest, WaitFollowsTimeScaleAndActionsMayChain) {
    TestWorld w;
    std::vector<int> order;
    Time::timeScale = 0.5f;
    DelayAction::Invoke(
        [&] {
            order.push_back(1);
            DelayAction::Invoke([&] { order.push_back(2); }, 0);
        },
        0.5f);
    // At half speed 59 frames add up to about 0.492 s of game time, just short of the 0.5 s delay.
    w.Frames(59);
    EXPECT_TRUE(order.empty());
    w.Frames(1);  // one real second at half speed
    EXPECT_EQ(order, (std::vector<int>{1}));
    // The inner call was queued while the outer one ran. Even with zero delay it waits for the
    // next frame, so a chain cannot run through within a single frame.
    w.Frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(DelayActionTest, DestroyedCarrierDropsPendingCalls) {
    TestWorld w;
    int calls = 0;
    DelayAction::Invoke([&] { ++calls; }, 0.1f);
    // The pending call goes with its carrier, and the next Invoke has to notice the loss and build
    // a new one.
    Destroy(DelayAction::Instance()->gameObject());
    w.Step(0.5f);
    EXPECT_EQ(calls, 0);
    DelayAction::Invoke([&] { ++calls; }, 0);  // a fresh carrier with an empty list
    w.Frames(1);
    EXPECT_EQ(calls, 1);
}
